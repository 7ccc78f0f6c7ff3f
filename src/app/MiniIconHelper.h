#pragma once

#include "platform/core/Color.h"

#include <QImage>

struct Image;

// Composes the small figure icon of the tray from the images "man" (the
// figure) and "base" (its background), both 18 × 18 points.
class MiniIconHelper {
public:
    static constexpr int size = 18;

    // The figure in the colour over its background in that colour at half opacity.
    static QImage miniIconForColor(const Color& color);
    // The figure in the text colour at the given opacity (0 to 1).
    static QImage miniIconForTransparency(double transparency);

    // Draws an image description of one of the two kinds above; a null image
    // for any other kind. The image renderer calls it.
    static QImage compose(const Image& description);

    // The text colour the icons use; the desktop's unless set.
    static void setTextColor(const Color& color);
    static Color textColor();

    MiniIconHelper() = delete;

private:
    static QImage compose(const Color& foreground, const Color& background, double fraction);
};
