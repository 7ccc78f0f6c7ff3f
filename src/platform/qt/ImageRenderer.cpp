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
    return qGuiApp ? QGuiApplication::palette().color(QPalette::WindowText) : QColor(Qt::black);
}

void ImageRenderer::clearCache() {
    m_cache.clear();
}

QImage ImageRenderer::image(const Image& description) {
    if (description.kind == Image::Kind::None)
        return QImage();
    const std::string key = keyFor(description);
    if (auto it = m_cache.find(key); it != m_cache.end())
        return it->second;
    QImage result = render(description);
    // Only real images are kept: a missing one may appear later (a composer
    // registered, a resource installed).
    if (!result.isNull())
        m_cache.emplace(key, result);
    return result;
}

QPixmap ImageRenderer::pixmap(const Image& description) {
    const QImage img = image(description);
    return img.isNull() ? QPixmap() : QPixmap::fromImage(img);
}

QIcon ImageRenderer::icon(const Image& description) {
    const QPixmap pix = pixmap(description);
    return pix.isNull() ? QIcon() : QIcon(pix);
}

QImage ImageRenderer::render(const Image& description) {
    QImage result;
    switch (description.kind) {
    case Image::Kind::None:
        return QImage();
    case Image::Kind::Named: {
        auto path = Bundle::main().imagePath(description.name);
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
    painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
    painter.fillRect(result.rect(), color);
    return result;
}
