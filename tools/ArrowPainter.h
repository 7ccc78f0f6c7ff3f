#pragma once

#include <QPainter>
#include <QPointF>

// Movement arrows in device pixels, so they keep one weight whatever the zoom of
// the figure. Angles follow Pose: 0 points down, 90 right, 180 up.
class ArrowPainter {
public:
    explicit ArrowPainter(QPainter& painter)
        : m_painter(painter) {}

    void line(QPointF from, QPointF to, bool bothEnds = false, bool dashed = false);
    void arc(QPointF centre, double radius, double fromDegrees, double toDegrees, bool bothEnds = false);
    void label(QPointF at, const QString& text);

    double width = 4.5;
    double headLength = 14;

private:
    void head(QPointF tip, QPointF from);

    QPainter& m_painter;
};
