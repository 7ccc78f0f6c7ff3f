#pragma once

#include <QPainterPath>

// An outline with the stroke settings it is drawn with.
struct BezierPath {
    QPainterPath path;
    double lineWidth = 1.0;
    double miterLimit = 10.0;
    Qt::PenJoinStyle joinStyle = Qt::MiterJoin;
};
