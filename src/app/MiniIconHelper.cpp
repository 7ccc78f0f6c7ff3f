#include "app/MiniIconHelper.h"

#include "platform/core/Image.h"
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

QColor toQColor(const Color& c) {
    return QColor::fromRgbF(float(c.red), float(c.green), float(c.blue), float(c.alpha));
}

// A part of the figure at the icon's size: the bundle image scaled to 18 × 18.
QImage part(const char* name) {
    QImage image = ImageRenderer::shared().image(Image::named(name));
    if (image.isNull())
        return image;
    return image.convertToFormat(QImage::Format_ARGB32_Premultiplied)
        .scaled(MiniIconHelper::size, MiniIconHelper::size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

// The shape of `mask` filled with the colour: a fill, then destination-in.
QImage shapeIn(const char* mask, const Color& color, double fraction) {
    QImage result(MiniIconHelper::size, MiniIconHelper::size, QImage::Format_ARGB32_Premultiplied);
    result.fill(toQColor(color));
    QPainter painter(&result);
    painter.setCompositionMode(QPainter::CompositionMode_DestinationIn);
    painter.setOpacity(fraction);
    QImage shape = part(mask);
    if (!shape.isNull())
        painter.drawImage(0, 0, shape);
    else
        painter.fillRect(result.rect(), Qt::transparent);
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
        QColor text = QGuiApplication::palette().color(QPalette::WindowText);
        return Color{text.redF(), text.greenF(), text.blueF(), 1.0};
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
