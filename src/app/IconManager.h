#pragma once

#include "platform/core/Color.h"

#include <QImage>

// The bundle's menu-bar and application icons, and the menu-bar icon greyed
// out (a blue-grey laid half over it).
class IconManager {
public:
    static QImage menuBarIcon();
    static QImage applicationIcon();
    static QImage grayedOutMenuBarIcon();

    // The colour laid over the greyed-out icon.
    static Color grayOutColor() { return Color{0.6, 0.6, 0.7, 0.5}; }

    // A copy of the image (at its pixel size) with the colour laid over it
    // where it is drawn: the image copied in, then the colour filled source-atop,
    // so the image keeps its shape and transparency.
    static QImage applyColor(const Color& color, const QImage& image);

    IconManager() = delete;
};
