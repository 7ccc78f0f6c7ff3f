#include "app/MiniIconHelper.h"

#include "platform/core/Image.h"
#include "platform/qt/ColorConversion.h"
#include "platform/qt/ImageRenderer.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPalette>
#include <optional>

namespace {

std::optional<Color>& textColorOverride() {
    static std::optional<Color> color;
    return color;
}

// A part of the figure at the icon's size: the bundle image scaled to 18 × 18.
QImage part(const char* name) {
    QImage image = ImageRenderer::shared().image(Image::named(name));
    if (image.isNull())
        return image;
    return image.convertToFormat(QImage::Format_ARGB32_Premultiplied)
        .scaled(MiniIconHelper::size, MiniIconHelper::size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

// The shape of `mask` filled with the colour: a fill, then destination-in
// with the mask at the given fraction of its opacity.
QImage shapeIn(const char* mask, const Color& color, double fraction) {
    QImage result(MiniIconHelper::size, MiniIconHelper::size, QImage::Format_ARGB32_Premultiplied);
    result.fill(toQColor(color));
    // Qt blends a painter's constant opacity with the destination, which
    // would leave the fill outside the mask: scale the mask's alpha instead.
    QImage shape(MiniIconHelper::size, MiniIconHelper::size, QImage::Format_ARGB32_Premultiplied);
    shape.fill(Qt::transparent);
    QImage source = part(mask);
    if (!source.isNull()) {
        QPainter scaled(&shape);
        scaled.setOpacity(fraction);
        scaled.drawImage(0, 0, source);
    }
    QPainter painter(&result);
    painter.setCompositionMode(QPainter::CompositionMode_DestinationIn);
    painter.drawImage(0, 0, shape);
    return result;
}
} // namespace

void MiniIconHelper::setTextColor(const Color& color) {
    textColorOverride() = color;
}

Color MiniIconHelper::textColor() {
    if (textColorOverride())
        return *textColorOverride();
    if (qGuiApp) {
        const QColor text = QGuiApplication::palette().color(QPalette::WindowText);
        return toColor(text).withAlpha(1.0);
    }
    return Color::textColor();
}

QImage MiniIconHelper::compose(const Color& foreground, const Color& background, double fraction) {
    QImage figure = shapeIn("man", foreground, fraction);
    QImage result = shapeIn("base", background, fraction);
    QPainter painter(&result);
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter.drawImage(0, 0, figure);
    return result;
}

QImage MiniIconHelper::miniIconForColor(const Color& color) {
    return compose(color, color.withAlpha(color.alpha * 0.5), 1.0);
}

QImage MiniIconHelper::miniIconForTransparency(double transparency) {
    const Color text = textColor();
    return compose(text, text.withAlpha(text.alpha * 0.5 * transparency), transparency);
}

QImage MiniIconHelper::compose(const Image& description) {
    switch (description.kind) {
    case Image::Kind::MiniIconForColor:
        return miniIconForColor(description.color);
    case Image::Kind::MiniIconForTransparency:
        return miniIconForTransparency(description.transparency);
    default:
        return {};
    }
}
