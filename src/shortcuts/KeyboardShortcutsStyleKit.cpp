/*
 * Paints the recorder's box and its two button glyphs. The four box functions differ only in the
 * style they hand to one shared routine, which fills and strokes the outline, then fits and
 * centres the title. The glyphs are drawn in canvas coordinates after the painter has been moved,
 * scaled and flipped to suit the target frame. The same glyph functions fill the cached images,
 * and each drawing restores the painter's state when it ends.
 */
#include "shortcuts/KeyboardShortcutsStyleKit.h"

#include "toolkit/ControlSize.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace {

// Grey levels run from 0 for black to 1 for white. The border level applies to enabled boxes only,
// as the caller supplies the disabled border colour; `small` selects the font size, text height
// and lift.
struct BoxStyle {
    double borderGrey;
    double fillGrey;
    double disabledFillGrey;
    bool small;
};

// The lower limit when a title is shrunk to fit; below it, the title may be wider than the field.
constexpr double kSmallestTitleSize = 7;
constexpr double kTitlePadding = 2;

constexpr BoxStyle kLight{0.74, 1.0, 0.98, false};
constexpr BoxStyle kLightSmall{0.74, 1.0, 0.98, true};
constexpr BoxStyle kDark{0.47, 0.34, 0.23, false};
constexpr BoxStyle kDarkSmall{0.47, 0.34, 0.23, true};

void drawStyledBox(const BoxStyle& style, QPainter& painter, const QRectF& frame,
                   const QColor& disabledBorder, const QColor& textColor, const std::string& title,
                   double textFieldWidth, bool isEnabled) {
    using Kit = KeyboardShortcutsStyleKit;
    // Paired with the restore at the end, so that the clip, font and pen set here do not reach the
    // caller's later drawing.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath outline;
    // A pen one unit wide extends half a unit to either side of its path, so the inset keeps the
    // border inside the frame: for a width of 220 the path runs from 0.5 to 219.5 and the stroke
    // covers 0 to 220.
    outline.addRoundedRect(frame.adjusted(0.5, 0.5, -0.5, -0.5), 4, 4);
    QPen pen(isEnabled ? Kit::grey(style.borderGrey) : disabledBorder, 1.0);
    pen.setJoinStyle(Qt::BevelJoin);
    painter.fillPath(outline, isEnabled ? Kit::grey(style.fillGrey) : Kit::grey(style.disabledFillGrey));
    painter.strokePath(outline, pen);

    const double size = style.small ? systemFontSizeForControlSize(ControlSize::small) : 12;
    QFont font = systemFontOfSize(size);
    const QString text = QString::fromStdString(title);
    // A title that cannot fit the field on one line and has nowhere to wrap
    // (a combination named by all its keys, "Ctrl+Alt+Shift+Super+D") is drawn
    // smaller, so all of it shows.
    const double natural = QFontMetricsF(font).horizontalAdvance(text);
    // With a field of 150 the room is 146; a title 182.5 wide at size 12 gets floor(12 * 146 /
    // 182.5) = floor(9.6) = 9. One 300 wide would get 5 and is raised to 7. Testing for positive
    // room keeps a very narrow field from producing a zero or negative size.
    const double room = textFieldWidth - 2 * kTitlePadding;
    if (!text.contains(QLatin1Char(' ')) && natural > room && room > 0)
        font = systemFontOfSize(std::max(kSmallestTitleSize, std::floor(size * room / natural)));
    const int flags = Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap;
    // Measured from the painter's origin rather than from the frame, so the title lines up with
    // the box when the frame starts at (0, 0).
    const QRectF textRect(0, 0, textFieldWidth, style.small ? 20 : 22);
    // The very tall measuring rectangle lets wrapped text take as many lines as it needs, which
    // gives the true height for centring. A regular title 15 high is drawn at (22 - 15) / 2 - 0.5
    // = 3. Text taller than the field starts above it, and the clip cuts it off.
    const double textHeight =
        QFontMetricsF(font).boundingRect(QRectF(0, 0, textFieldWidth, 1e6), flags, text).height();
    // The regular box lifts its text by half a point.
    const double lift = style.small ? 0 : 0.5;
    painter.setClipRect(textRect);
    painter.setFont(font);
    painter.setPen(textColor);
    painter.drawText(QRectF(textRect.x(), textRect.y() + (textRect.height() - textHeight) / 2 - lift,
                            textRect.width(), textHeight),
                     flags, text);
    painter.restore();
}

// Maps the 18 × 20 y-up canvas onto the placement of the frame.
void enterCanvas(QPainter& painter, const QRectF& frame,
                 KeyboardShortcutsStyleKit::ResizingBehavior resizing) {
    using Kit = KeyboardShortcutsStyleKit;
    const QRectF placement = Kit::apply(resizing, QRectF(0, 0, Kit::kCanvasWidth, Kit::kCanvasHeight), frame);
    // Moving to the bottom left corner and scaling y by a negative factor turns the axis upwards.
    // In an 18 × 20 frame at the origin, canvas point (4, 6) lands at (4, 14). The transform stays
    // on the painter, so callers save beforehand and restore afterwards.
    painter.translate(placement.x(), placement.y() + placement.height());
    painter.scale(placement.width() / Kit::kCanvasWidth, -placement.height() / Kit::kCanvasHeight);
}

QImage imageOf(void (*draw)(QPainter&, const QRectF&, KeyboardShortcutsStyleKit::ResizingBehavior)) {
    constexpr int kScale = 2;
    QImage image(int(KeyboardShortcutsStyleKit::kCanvasWidth) * kScale,
                 int(KeyboardShortcutsStyleKit::kCanvasHeight) * kScale, QImage::Format_ARGB32_Premultiplied);
    // Set before the painter is created, so that drawing is in points: the 36 × 40 pixels appear
    // as an 18 × 20 area.
    image.setDevicePixelRatio(kScale);
    // A new QImage has uninitialised pixels, and the glyphs cover only part of them.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    // The default resizing argument is not available through a function pointer, so it is passed
    // explicitly.
    draw(painter,
         QRectF(0, 0, KeyboardShortcutsStyleKit::kCanvasWidth, KeyboardShortcutsStyleKit::kCanvasHeight),
         KeyboardShortcutsStyleKit::ResizingBehavior::fitInside);
    return image;
}

} // namespace

std::optional<KeyboardShortcutsStyleKit::ResizingBehavior>
KeyboardShortcutsStyleKit::resizingBehavior(int rawValue) {
    // Checked before the cast, which would otherwise produce a value that names no enumerator.
    if (rawValue < 0 || rawValue > 3)
        return std::nullopt;
    return ResizingBehavior(rawValue);
}

QRectF KeyboardShortcutsStyleKit::apply(ResizingBehavior behavior, const QRectF& rect, const QRectF& target) {
    if (rect == target || target == QRectF())
        return rect;
    // Needs a `rect` with non-zero width and height. Placing 18 × 20 into 36 × 60 gives ratios 2
    // and 3: fitInside uses 2, for 36 × 40 placed 10 below the top, while coverTarget uses 3, for
    // 54 × 60 starting 9 left of the target.
    const double ratioX = std::abs(target.width() / rect.width());
    const double ratioY = std::abs(target.height() / rect.height());
    double scaleX = 1;
    double scaleY = 1;
    switch (behavior) {
    case ResizingBehavior::fitInside:
        scaleX = scaleY = std::min(ratioX, ratioY);
        break;
    case ResizingBehavior::coverTarget:
        scaleX = scaleY = std::max(ratioX, ratioY);
        break;
    case ResizingBehavior::fillEachAxis:
        scaleX = ratioX;
        scaleY = ratioY;
        break;
    case ResizingBehavior::unscaled:
        break;
    }
    // Together with the absolute ratios, this makes the resulting size positive even if a
    // rectangle was given with negative width or height.
    const QRectF standard = rect.normalized();
    const double width = standard.width() * scaleX;
    const double height = standard.height() * scaleY;
    return QRectF(target.left() + (target.width() - width) / 2, target.top() + (target.height() - height) / 2,
                  width, height);
}

void KeyboardShortcutsStyleKit::drawBox(QPainter& painter, const QRectF& frame,
                                        const QColor& disabledBorderColor, const QColor& textColor,
                                        const std::string& title, double textFieldWidth, bool isEnabled) {
    drawStyledBox(kLight, painter, frame, disabledBorderColor, textColor, title, textFieldWidth, isEnabled);
}

void KeyboardShortcutsStyleKit::drawSmallBox(QPainter& painter, const QRectF& frame,
                                             const QColor& disabledBorderColor, const QColor& textColor,
                                             const std::string& title, double textFieldWidth,
                                             bool isEnabled) {
    drawStyledBox(kLightSmall, painter, frame, disabledBorderColor, textColor, title, textFieldWidth,
                  isEnabled);
}

void KeyboardShortcutsStyleKit::drawBoxDarkMode(QPainter& painter, const QRectF& frame,
                                                const QColor& disabledBorderDarkModeColor,
                                                const QColor& textColor, const std::string& title,
                                                double textFieldWidth, bool isEnabled) {
    drawStyledBox(kDark, painter, frame, disabledBorderDarkModeColor, textColor, title, textFieldWidth,
                  isEnabled);
}

void KeyboardShortcutsStyleKit::drawSmallBoxDarkMode(QPainter& painter, const QRectF& frame,
                                                     const QColor& disabledBorderDarkModeColor,
                                                     const QColor& textColor, const std::string& title,
                                                     double textFieldWidth, bool isEnabled) {
    drawStyledBox(kDarkSmall, painter, frame, disabledBorderDarkModeColor, textColor, title, textFieldWidth,
                  isEnabled);
}

void KeyboardShortcutsStyleKit::drawClear(QPainter& painter, const QRectF& frame, ResizingBehavior resizing) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    enterCanvas(painter, frame, resizing);
    QPainterPath cross;
    cross.moveTo(4, 6);
    // The control points lie on or right beside the end points, so each curve is practically a
    // straight diagonal.
    cross.cubicTo(4, 6, 12, 13.98, 12, 14);
    cross.moveTo(4, 14);
    cross.cubicTo(4, 14, 12, 6.02, 12, 6);
    // The width is in canvas units and scales with the frame: 2.5 becomes 5 in a frame of 36 × 40.
    painter.strokePath(cross, QPen(Qt::darkGray, 2.5));
    painter.restore();
}

void KeyboardShortcutsStyleKit::drawUndo(QPainter& painter, const QRectF& frame, ResizingBehavior resizing) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    enterCanvas(painter, frame, resizing);
    QPainterPath arrow;
    arrow.setFillRule(Qt::OddEvenFill);
    // One closed outline, starting at the arrow's tip on the left. It climbs the head, follows the
    // outer arc round the right side to the tail at x = 9, steps across the tail's thickness, and
    // returns along the inner arc to the head's lower corner.
    arrow.moveTo(1.0, 10.875);
    arrow.lineTo(4.75, 13.95);
    arrow.lineTo(4.75, 12.1);
    arrow.cubicTo(6.2, 14.5, 8.0, 15.6, 10.0, 15.6);
    arrow.cubicTo(13.3, 15.6, 15.96, 12.8, 15.96, 9.5);
    arrow.cubicTo(15.96, 6.3, 12.5, 4.25, 9.0, 4.25);
    arrow.lineTo(9.0, 6.3);
    arrow.cubicTo(15.2, 6.3, 14.5, 13.4, 10.0, 13.4);
    arrow.cubicTo(7.5, 13.4, 5.8, 11.5, 4.75, 9.65);
    arrow.lineTo(4.75, 7.8);
    arrow.closeSubpath();
    painter.fillPath(arrow, QColor(Qt::darkGray));
    painter.restore();
}

const QImage& KeyboardShortcutsStyleKit::imageOfClear() {
    // Later calls return a reference to this same image, which stays valid until the program
    // exits.
    static const QImage image = imageOf(&KeyboardShortcutsStyleKit::drawClear);
    return image;
}

const QImage& KeyboardShortcutsStyleKit::imageOfUndo() {
    static const QImage image = imageOf(&KeyboardShortcutsStyleKit::drawUndo);
    return image;
}
