#pragma once

#include "platform/core/Image.h"

#include <QColor>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <functional>
#include <map>
#include <string>

// Turns image descriptions into pixels. Named images come from the bundle; the
// figure icons (for a colour, for a transparency) are composed by a function
// the application registers. Template images are drawn in the template colour
// (the text colour of the desktop unless set), keeping their alpha. Results are
// cached by description.
class ImageRenderer {
public:
    static ImageRenderer& shared();

    // A null image for Image::Kind::None, a missing bundle image or a figure icon
    // without a registered composer.
    QImage image(const Image& description);
    QPixmap pixmap(const Image& description);
    QIcon icon(const Image& description);

    // Composes a figure icon (kinds MiniIconForColor and MiniIconForTransparency).
    void setMiniIconComposer(std::function<QImage(const Image&)> composer);
    void setTemplateColor(const QColor& color);
    QColor templateColor() const;

    void clearCache();
    size_t cacheSize() const { return m_cache.size(); }

    // A cache key that is equal exactly for equal descriptions.
    static std::string keyFor(const Image& description);

private:
    QImage render(const Image& description);
    static QImage tinted(const QImage& source, const QColor& color);

    std::function<QImage(const Image&)> m_miniIconComposer;
    QColor m_templateColor;
    std::map<std::string, QImage> m_cache;
};
