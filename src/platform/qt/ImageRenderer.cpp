/*
 * Renders image descriptions and keeps the small results in a map. image(), pixmap() and icon()
 * all go through kept(), which looks the description up by key and calls render() on a miss. The
 * pixmap and icon of a kept entry are made on first request and stored beside its image. Changing
 * the composer or the template colour empties the map, since neither is part of the key.
 */
#include "platform/qt/ImageRenderer.h"

#include "platform/core/Bundle.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPalette>

#include <cstdio>

ImageRenderer& ImageRenderer::shared() {
    static ImageRenderer renderer;
    return renderer;
}

std::string ImageRenderer::keyFor(const Image& d) {
    char numbers[160];
    // 17 significant digits tell any two different doubles apart. The name goes last, so a '|'
    // inside it cannot be mistaken for a separator.
    std::snprintf(numbers, sizeof numbers, "%d|%.17g|%.17g|%.17g|%.17g|%.17g|%d", int(d.kind), d.color.red,
                  d.color.green, d.color.blue, d.color.alpha, d.transparency, d.isTemplate ? 1 : 0);
    return std::string(numbers) + "|" + d.name;
}

void ImageRenderer::setMiniIconComposer(std::function<QImage(const Image&)> composer) {
    m_miniIconComposer = std::move(composer);
    clearCache();
}

void ImageRenderer::setTemplateColor(const QColor& color) {
    m_templateColor = color;
    clearCache();
}

QColor ImageRenderer::templateColor() const {
    if (m_templateColor.isValid())
        return m_templateColor;
    // Without an application object there is no palette to ask, hence black.
    return qGuiApp ? QGuiApplication::palette().color(QPalette::WindowText) : QColor(Qt::black);
}

void ImageRenderer::clearCache() {
    m_cache.clear();
}

ImageRenderer::Kept* ImageRenderer::kept(const Image& description, QImage* image) {
    if (description.kind == Image::Kind::None) {
        *image = QImage();
        return nullptr;
    }
    const std::string key = keyFor(description);
    if (auto it = m_cache.find(key); it != m_cache.end()) {
        *image = it->second.image;
        return &it->second;
    }
    *image = render(description);
    // An image of exactly 256 x 256 pixels at 4 bytes each (262144) is still kept.
    if (image->isNull() || image->sizeInBytes() > kMaximumKeptBytes)
        return nullptr;
    // Map entries don't move when others are inserted, so the pointer holds until clearCache().
    return &m_cache.emplace(key, Kept{*image, {}, {}}).first->second;
}

QImage ImageRenderer::image(const Image& description) {
    QImage result;
    kept(description, &result);
    return result;
}

QPixmap ImageRenderer::pixmap(const Image& description) {
    QImage img;
    Kept* entry = kept(description, &img);
    if (img.isNull())
        return QPixmap();
    if (!entry)
        return QPixmap::fromImage(img);
    if (entry->pixmap.isNull())
        entry->pixmap = QPixmap::fromImage(img);
    return entry->pixmap;
}

QIcon ImageRenderer::icon(const Image& description) {
    QImage img;
    Kept* entry = kept(description, &img);
    if (img.isNull())
        return QIcon();
    if (!entry)
        return QIcon(QPixmap::fromImage(img));
    // pixmap() finds the same entry again and inserts nothing, so `entry` stays valid across the
    // call.
    if (entry->icon.isNull())
        entry->icon = QIcon(pixmap(description));
    return entry->icon;
}

QImage ImageRenderer::render(const Image& description) {
    QImage result;
    switch (description.kind) {
    case Image::Kind::None:
        return QImage();
    case Image::Kind::Named: {
        auto path = Bundle::main().imagePath(description.name);
        // The full name is tried first, then the name without its extension: "card.png", then
        // "card". A leading dot does not count as an extension.
        const size_t dot = description.name.rfind('.');
        if (!path && dot != std::string::npos && dot > 0)
            path = Bundle::main().imagePath(description.name.substr(0, dot));
        if (path)
            result = QImage(QString::fromStdString(*path));
        break;
    }
    case Image::Kind::MiniIconForColor:
    case Image::Kind::MiniIconForTransparency:
        if (m_miniIconComposer)
            result = m_miniIconComposer(description);
        break;
    }
    if (!result.isNull() && description.isTemplate)
        result = tinted(result, templateColor());
    return result;
}

QImage ImageRenderer::tinted(const QImage& source, const QColor& color) {
    QImage result = source.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&result);
    // SourceIn keeps the fill only in proportion to the alpha already there, so the shape survives
    // and its own colours are replaced.
    painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
    painter.fillRect(result.rect(), color);
    return result;
}
