/*
 * Builds the gradients, colours and outlines as plain values and draws nothing itself. The
 * gradients share small stop-list helpers, and the translucent ones take their alpha from
 * alphaValue(). The outlines are traced in y-up coordinates from the rectangle's edges and an
 * inset, which is both the height of an arrow and the strip kept free for it. The event boxes get
 * their stroke settings from eventBox(); the rounded box sets its own.
 */
#include "app/BezierPathUtility.h"

#include "platform/core/Defaults.h"
#include "platform/qt/ColorConversion.h"

#include <QColor>

namespace {

QColor rgb(double red, double green, double blue, double alpha = 1.0) {
    return toQColor({red, green, blue, alpha});
}

QGradientStops twoStops(const QColor& from, const QColor& to) {
    return {{0.0, from}, {1.0, to}};
}

QGradientStops fourStops(const QColor (&colors)[4]) {
    return {{0.0, colors[0]}, {0.5, colors[1]}, {0.5, colors[2]}, {1.0, colors[3]}};
}

// Shared by the pushed gradient and the highlighted knob, which differ only in alpha.
QGradientStops pushedStops(double alpha) {
    const QColor colors[4] = {rgb(0.524, 0.531, 0.547, alpha), rgb(0.445, 0.453, 0.469, alpha),
                              rgb(0.406, 0.414, 0.433, alpha), rgb(0.339, 0.347, 0.367, alpha)};
    return fourStops(colors);
}

// Relative line steps from the current point.
void lineBy(QPainterPath& path, double dx, double dy) {
    const QPointF point = path.currentPosition();
    path.lineTo(point.x() + dx, point.y() + dy);
}

// An arc in y-up degrees (counter-clockwise positive), joined to the current point by a line.
void arc(QPainterPath& path, QPointF center, double radius, double startAngle, double endAngle,
         bool clockwise) {
    // The sweep's sign must match the direction, so a full turn is added or taken off where it
    // does not. Clockwise from 90 to 0 is already -90; clockwise from -90 to 180 starts as 270 and
    // becomes -90, a quarter turn instead of three quarters.
    double sweep = endAngle - startAngle;
    if (clockwise && sweep > 0)
        sweep -= 360;
    if (!clockwise && sweep < 0)
        sweep += 360;
    // Qt measures angles in y-down coordinates: the same points mirror the angles.
    path.arcTo(QRectF(center.x() - radius, center.y() - radius, 2 * radius, 2 * radius), -startAngle, -sweep);
}

BezierPath eventBox(QPainterPath path) {
    BezierPath box;
    box.path = std::move(path);
    box.lineWidth = 1.0;
    box.miterLimit = 0.0;
    return box;
}
} // namespace

QGradientStops BezierPathUtility::whiteGradient() {
    return twoStops(rgb(0.96, 0.961, 0.96), rgb(0.892, 0.893, 0.892));
}

QGradientStops BezierPathUtility::blueGradient() {
    // Both ends are the same colour, so the fill is flat.
    return twoStops(rgb(0, 0.4375, 1), rgb(0, 0.4375, 1));
}

QGradientStops BezierPathUtility::purpleGradient() {
    return twoStops(rgb(0.5, 0.5, 1), rgb(0.3, 0.3, 1));
}

QGradientStops BezierPathUtility::greenGradient() {
    return twoStops(rgb(0.5, 1, 0.5), rgb(0.3, 1, 0.3));
}

QGradientStops BezierPathUtility::normalGradient() {
    const double alpha = alphaValue();
    return {{0.0, rgb(0.324, 0.331, 0.347, alpha)},
            {0.5, rgb(0.206, 0.214, 0.233, alpha)},
            {1.0, rgb(0.139, 0.147, 0.167, alpha)}};
}

QGradientStops BezierPathUtility::pushedGradient() {
    return pushedStops(alphaValue());
}

QGradientStops BezierPathUtility::highlightGradient() {
    return pushedGradient();
}

QGradientStops BezierPathUtility::knobColor() {
    const QColor colors[4] = {rgb(0.324, 0.331, 0.347), rgb(0.245, 0.253, 0.269), rgb(0.206, 0.214, 0.233),
                              rgb(0.139, 0.147, 0.167)};
    return fourStops(colors);
}

QGradientStops BezierPathUtility::highlightKnobColor() {
    return pushedStops(1.0);
}

QGradientStops BezierPathUtility::disabledKnobColor() {
    return knobColor();
}

Color BezierPathUtility::strokeColor() {
    // The alpha here is its own literal: changing alphaValue() does not change the stroke.
    return Color{0.749, 0.761, 0.788, 0.7};
}

double BezierPathUtility::alphaValue() {
    return 0.7;
}

BezierPathUtility::Shadow BezierPathUtility::shadow() {
    // In y-up coordinates the offset points 3 to the right and 5 down.
    return Shadow{Color::blackColor(), 2.0, QPointF(3, -5)};
}

std::optional<Color> BezierPathUtility::colorWithKey(const Defaults& defaults, const std::string& colorKey,
                                                     const std::string& alphaKey) {
    std::optional<Color> color = defaults.color(colorKey);
    // Without a stored colour the alpha setting is not read and the result stays empty. The alpha
    // passes through single precision, so a stored 0.7 comes out as about 0.69999999.
    if (color)
        color->alpha = double(float(defaults.real(alphaKey)));
    return color;
}

BezierPath BezierPathUtility::bezierPathForEventBoxWithoutArrows(const QRectF& r, double i) {
    QPainterPath path;
    // The inset comes off the lower edge, where the other boxes have their arrows: a box 50 high
    // with inset 10 covers y 10 to 50.
    path.addRect(QRectF(r.x(), r.y() + i, r.width(), r.height() - i));
    return eventBox(std::move(path));
}

BezierPath BezierPathUtility::bezierPathForEventBoxWithBothArrows(const QRectF& r, double i) {
    QPainterPath path;
    path.moveTo(r.x(), r.y() + r.height());
    path.lineTo(r.x() + r.width(), r.y() + r.height());
    path.lineTo(r.x() + r.width(), r.y());
    // For a 100 by 50 rectangle at the origin and inset 10, the line goes from the right tip (100,
    // 0) up to (90, 10), left by 80 to (10, 10) and down to the left tip (0, 0).
    lineBy(path, -i, i);
    lineBy(path, 2 * i - r.width(), 0);
    lineBy(path, -i, -i);
    path.closeSubpath();
    return eventBox(std::move(path));
}

BezierPath BezierPathUtility::bezierPathForEventBoxWithRightArrow(const QRectF& r, double i) {
    QPainterPath path;
    path.moveTo(r.x(), r.y() + r.height());
    path.lineTo(r.x() + r.width(), r.y() + r.height());
    path.lineTo(r.x() + r.width(), r.y());
    lineBy(path, -i, i);
    // With width 100 and inset 10 this runs from (90, 10) to (0, 10); closing the path draws the
    // left side.
    lineBy(path, i - r.width(), 0);
    path.closeSubpath();
    return eventBox(std::move(path));
}

BezierPath BezierPathUtility::bezierPathForEventBoxWithLeftArrow(const QRectF& r, double i) {
    QPainterPath path;
    path.moveTo(r.x(), r.y() + r.height());
    path.lineTo(r.x() + r.width(), r.y() + r.height());
    // The right side stops at the inset, so only the left corner reaches the bottom: in a 100 by
    // 50 rectangle with inset 10, (100, 10), (10, 10), then the tip (0, 0).
    lineBy(path, 0, i - r.height());
    lineBy(path, i - r.width(), 0);
    path.lineTo(r.x(), r.y());
    path.closeSubpath();
    return eventBox(std::move(path));
}

BezierPath BezierPathUtility::bezierDownBoxFittingInRect(const QRectF& r, double c, double i) {
    QPainterPath path;
    path.moveTo(r.x(), r.y() + r.height());
    path.lineTo(r.x() + r.width(), r.y() + r.height());
    lineBy(path, 0, i - r.height());
    // Ends at the triangle's right foot, x + c + i. With width 100, c 50 and i 10 it goes from x
    // 100 to 60; the next two steps reach the tip at 50 and the left foot at 40. Both feet stay on
    // the edge only if c is between i and the width less i.
    lineBy(path, i - r.width() + c, 0);
    lineBy(path, -i, -i);
    lineBy(path, -i, i);
    path.lineTo(r.x(), r.y() + i);
    path.lineTo(r.x(), r.y() + r.height());
    path.closeSubpath();
    return eventBox(std::move(path));
}

BezierPath BezierPathUtility::bezierPathFittingInRect(const QRectF& r, double c, double k, double i) {
    // The body ends one inset below the rectangle's top, and the triangle fills that strip. Unlike
    // the box above, c is not relative to the rectangle's x. The triangle clears the rounded
    // corners only while c - i and c + i stay at least k inside the sides.
    const double top = r.y() + r.height() - i;
    const double right = r.x() + r.width();
    QPainterPath path;
    path.moveTo(c - i, top);
    lineBy(path, i, i);
    lineBy(path, i, -i);
    path.lineTo(right - k, top);
    arc(path, QPointF(right - k, top - k), k, 90, 0, true);
    path.lineTo(right, r.y() + k);
    arc(path, QPointF(right - k, r.y() + k), k, 0, -90, true);
    path.lineTo(r.x() + k, r.y());
    arc(path, QPointF(r.x() + k, r.y() + k), k, -90, 180, true);
    path.lineTo(r.x(), top - k);
    arc(path, QPointF(r.x() + k, top - k), k, 180, 90, true);
    path.lineTo(c - i, top);
    path.closeSubpath();
    BezierPath box;
    box.path = std::move(path);
    box.joinStyle = Qt::MiterJoin;
    return box;
}
