/*
 * Fetches the icons by name through the shared renderer and tints the menu-bar icon by painting
 * over a copy.
 */
#include "app/IconManager.h"

#include "platform/core/Image.h"
#include "platform/qt/ColorConversion.h"
#include "platform/qt/ImageRenderer.h"

#include <QPainter>

QImage IconManager::menuBarIcon() {
    return ImageRenderer::shared().image(Image::named("menu_bar_icon.png"));
}

QImage IconManager::applicationIcon() {
    return ImageRenderer::shared().image(Image::named("ost5_macos_tahoe.icns"));
}

QImage IconManager::grayedOutMenuBarIcon() {
    return applyColor(grayOutColor(), menuBarIcon());
}

QImage IconManager::applyColor(const Color& color, const QImage& image) {
    if (image.isNull())
        return image;
    const int width = image.width();
    const int height = image.height();
    QImage result(width, height, QImage::Format_ARGB32_Premultiplied);
    result.fill(Qt::transparent);
    QPainter painter(&result);
    // Source replaces the pixels outright, so the image's own alpha is copied unchanged.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(QRect(0, 0, width, height), image, QRect(0, 0, width, height));
    // Blends only where the copy has alpha: at opacity 0.5 an opaque black pixel's red becomes 0.5
    // * 0.6 = 0.3, and a clear pixel stays clear.
    painter.setCompositionMode(QPainter::CompositionMode_SourceAtop);
    painter.fillRect(QRect(0, 0, width, height), toQColor(color));
    painter.end();
    return result;
}
