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
// (the text colour of the desktop unless set), keeping their alpha.
//
// Icons (up to kMaximumKeptBytes of pixels) are kept by description, with the
// pixmap and the icon made of them, so that showing an icon again hands out
// the same pixmap and icon rather than new ones. Larger pictures (a stretch
// card is about a megabyte) are decoded for each call and not kept: each is
// shown once in a while, and keeping every one shown would grow the program
// by a megabyte with every new stretch.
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

    static constexpr qsizetype kMaximumKeptBytes = 256 * 256 * 4;

    void clearCache();
    size_t cacheSize() const { return m_cache.size(); }

    // A cache key that is equal exactly for equal descriptions.
    static std::string keyFor(const Image& description);

private:
    struct Kept {
        QImage image;
        QPixmap pixmap;
        QIcon icon;
    };

    // The kept entry of an icon, none for a larger picture or a null image
    // (a missing one may appear later: a composer registered, a resource
    // installed); `image` receives the rendering either way.
    Kept* kept(const Image& description, QImage* image);
    QImage render(const Image& description);
    static QImage tinted(const QImage& source, const QColor& color);

    std::function<QImage(const Image&)> m_miniIconComposer;
    QColor m_templateColor;
    std::map<std::string, Kept> m_cache;
};
