#pragma once

#include "app/BezierPath.h"
#include "platform/core/Color.h"

#include <QGradientStops>
#include <QPointF>
#include <QRectF>

#include <optional>
#include <string>

class Defaults;

// Gradients, colours and outlines for custom-drawn controls and event boxes.
// Rectangles and points are in y-up coordinates (origin at the lower left).
class BezierPathUtility {
public:
    struct Shadow {
        Color color;
        double blurRadius = 0;
        QPointF offset;
    };

    static QGradientStops whiteGradient();
    static QGradientStops blueGradient();
    static QGradientStops purpleGradient();
    static QGradientStops greenGradient();
    // Drawn at alphaValue().
    static QGradientStops normalGradient();
    static QGradientStops pushedGradient();
    static QGradientStops highlightGradient();
    static QGradientStops knobColor();
    static QGradientStops highlightKnobColor();
    static QGradientStops disabledKnobColor();
    static Color strokeColor();
    static double alphaValue();
    static Shadow shadow();

    // The colour stored under `colorKey` with the alpha stored under `alphaKey`.
    static std::optional<Color> colorWithKey(const Defaults& defaults, const std::string& colorKey,
                                             const std::string& alphaKey);

    static BezierPath bezierPathForEventBoxWithoutArrows(const QRectF& rect, double inset);
    static BezierPath bezierPathForEventBoxWithBothArrows(const QRectF& rect, double inset);
    static BezierPath bezierPathForEventBoxWithRightArrow(const QRectF& rect, double inset);
    static BezierPath bezierPathForEventBoxWithLeftArrow(const QRectF& rect, double inset);
    // A box standing on a downward triangle whose tip is at (x + centerX, y).
    static BezierPath bezierDownBoxFittingInRect(const QRectF& rect, double triangleCenterX, double inset);
    // A rounded box with an upward triangle on its top edge at the absolute x `triangleCenterX`.
    static BezierPath bezierPathFittingInRect(const QRectF& rect, double triangleCenterX, double cornerRadius,
                                              double inset);

    BezierPathUtility() = delete;
};
