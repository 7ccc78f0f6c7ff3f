/*
 * Strokes a shaft for each arrow and passes its ends to head, which fills the triangles over it.
 * Both line and arc shorten the shaft wherever a head follows. The painter's pen, brush and font
 * are left changed, so callers save and restore around these calls.
 */
#include "ArrowPainter.h"

#include "Palette.h"
#include "Pose.h"

#include <QFont>
#include <QPainterPath>
#include <QVector>
#include <cmath>

void ArrowPainter::head(QPointF tip, QPointF from) {
    QPointF along = tip - from;
    const double length = std::hypot(along.x(), along.y());
    if (length < 1e-6)
        return;
    along /= length;
    const QPointF across(-along.y(), along.x());
    const QPointF base = tip - along * headLength;
    QPainterPath triangle;
    triangle.moveTo(tip + along * 2);
    triangle.lineTo(base + across * headLength * 0.55);
    triangle.lineTo(base - across * headLength * 0.55);
    triangle.closeSubpath();
    m_painter.fillPath(triangle, Palette::arrow());
}

void ArrowPainter::line(QPointF from, QPointF to, bool bothEnds, bool dashed) {
    QPointF along = to - from;
    const double length = std::hypot(along.x(), along.y());
    if (length < 1e-6)
        return;
    along /= length;
    // The shaft stops inside the head so its round cap does not poke out.
    const QPointF end = to - along * headLength * 0.8;
    const QPointF start = bothEnds ? from + along * headLength * 0.8 : from;
    QPen pen(Palette::arrow(), width, dashed ? Qt::DashLine : Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    m_painter.setPen(pen);
    m_painter.drawLine(start, end);
    head(to, from);
    if (bothEnds)
        head(from, to);
}

void ArrowPainter::arc(QPointF centre, double radius, double fromDegrees, double toDegrees, bool bothEnds) {
    // One segment for every three degrees, but at least 8: a sweep of 90 gives 30, a sweep of 10
    // gives 8.
    const int steps = std::max(8, int(std::abs(toDegrees - fromDegrees) / 3));
    // Leave room for the heads at the ends of the arc.
    const double trim = headLength * 0.8 / radius * 180.0 / M_PI;
    // The trim is an angle, about 21 degrees for radius 30 and headLength 14, and the sign makes
    // it shorten the sweep in either direction.
    const double sign = toDegrees > fromDegrees ? 1 : -1;
    const double first = bothEnds ? fromDegrees + sign * trim : fromDegrees;
    const double last = toDegrees - sign * trim;
    QVector<QPointF> points;
    for (int i = 0; i <= steps; ++i) {
        const double a = first + (last - first) * i / steps;
        points.append(centre + Pose::direction(a) * radius);
    }
    m_painter.setPen(QPen(Palette::arrow(), width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    m_painter.setBrush(Qt::NoBrush);
    m_painter.drawPolyline(points.data(), int(points.size()));
    const QPointF tip = centre + Pose::direction(toDegrees) * radius;
    // Aiming from slightly behind the end of the shaft tilts the head along the curve.
    const QPointF before = centre + Pose::direction(toDegrees - sign * trim * 1.2) * radius;
    head(tip, before);
    if (bothEnds) {
        const QPointF tail = centre + Pose::direction(fromDegrees) * radius;
        const QPointF after = centre + Pose::direction(fromDegrees + sign * trim * 1.2) * radius;
        head(tail, after);
    }
}

void ArrowPainter::label(QPointF at, const QString& text) {
    QFont font("DejaVu Sans");
    font.setPixelSize(15);
    font.setBold(true);
    m_painter.setFont(font);
    m_painter.setPen(Palette::arrow());
    const QRectF box(at.x() - 60, at.y() - 12, 120, 24);
    m_painter.drawText(box, Qt::AlignCenter, text);
}
