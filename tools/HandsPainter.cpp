/*
 * Draws a close-up of up to two hands, described in JSON, in two passes. The hands come first,
 * under a transform that fits a fixed 320 by 300 scene into the target area, and their centres are
 * kept. The arrows follow in the caller's coordinates, placed from those centres and mapped by the
 * same transform, so they lie over the hands and depend on that first pass.
 */
#include "HandsPainter.h"

#include "ArrowPainter.h"
#include "Palette.h"
#include "SceneGeometry.h"

#include <QJsonArray>
#include <QPainterPath>
#include <cmath>

namespace {

// A finger as a capsule from its base, pointing at `degrees` from straight up.
void finger(QPainter& painter, QPointF base, double degrees, double length, double width) {
    painter.save();
    painter.translate(base);
    painter.rotate(degrees);
    // The rectangle reaches half a width below the base, so the rounded end is centred on the base
    // and the finger turns about its root.
    painter.drawRoundedRect(QRectF(-width / 2, -length, width, length + width / 2), width / 2, width / 2);
    painter.restore();
}

} // namespace

void HandsPainter::paint(QPainter& painter, const QRectF& area) {
    const QRectF scene(-160, -150, 320, 300);
    const double scale = fittingScale(area, scene);
    const QTransform transform = enterScene(painter, area, sceneTransform(area, scene, scale));
    const QJsonArray hands = m_figure.value("hands").toArray();
    // A hand the figure lacks leaves its centre at (0, 0), and arrows naming it start from there.
    QPointF centres[2];
    for (int i = 0; i < hands.size() && i < 2; ++i) {
        const QJsonObject hand = hands[i].toObject();
        centres[i] = QPointF(hand.value("x").toDouble(), 0);
        paintHand(painter, hand, i == 0);
    }
    painter.restore();

    painter.save();
    painter.setClipRect(area);
    painter.setRenderHint(QPainter::Antialiasing);
    ArrowPainter arrows(painter);
    for (const QJsonValue& value : m_figure.value("arrows").toArray()) {
        const QJsonObject arrow = value.toObject();
        const QString at = arrow.value("at").toString("lHand");
        const QPointF base = centres[at == "rHand" ? 1 : 0] + pointOf(arrow.value("offset"));
        if (arrow.value("kind").toString("arc") == "line") {
            arrows.line(transform.map(base + pointOf(arrow.value("from"))),
                        transform.map(base + pointOf(arrow.value("to"))), arrow.value("both").toBool());
        } else {
            // The centre is mapped as a point, but the radius is a length and is scaled
            // separately: 30 at scale 2 gives 60.
            arrows.arc(transform.map(base), arrow.value("radius").toDouble(30) * scale,
                       arrow.value("from").toDouble(), arrow.value("to").toDouble(),
                       arrow.value("both").toBool());
        }
    }
    painter.restore();
}

void HandsPainter::paintHand(QPainter& painter, const QJsonObject& hand, bool left) const {
    const QString shape = hand.value("shape").toString("flat");
    const bool highlighted = hand.value("highlight").toBool(true);
    const QColor colour = highlighted ? Palette::highlight() : Palette::body();
    // Thumbs point outwards: to the left on the left hand.
    const double side = left ? -1 : 1;
    painter.save();
    painter.translate(hand.value("x").toDouble(), 0);
    // Qt turns clockwise for positive angles, so the sign makes the left hand lean left and the
    // right hand lean right.
    painter.rotate(side * hand.value("angle").toDouble());
    painter.setPen(QPen(Palette::ink(), 2.5));

    // Forearm down to the bottom, then the palm.
    painter.setBrush(Palette::body());
    // Ends at y = 230, well past the scene's bottom at 150, so a tilted forearm still reaches the
    // edge.
    painter.drawRoundedRect(QRectF(-25, 30, 50, 200), 18, 18);
    painter.setBrush(colour);
    const double outward[] = {-20, -7, 6, 19};
    // Lengths run from the thumb side outwards, while angles and bases run from left to right. The
    // right hand therefore reads lengths backwards: its leftmost finger, i = 0, takes k = 3 and
    // length 40.
    const double lengths[] = {44, 54, 50, 40};
    const double bases[] = {-22, -7.5, 7.5, 22};
    if (shape == "fist") {
        painter.drawRoundedRect(QRectF(-34, -40, 68, 80), 24, 24);
        for (int i = 0; i < 4; ++i)
            painter.drawRoundedRect(QRectF(bases[i] - 8, -50, 16, 34), 8, 8);
        // The thumb folded across the front of the fingers.
        painter.drawRoundedRect(QRectF(side > 0 ? -16 : -34, -18, 50, 18), 9, 9);
    } else {
        for (int i = 0; i < 4; ++i) {
            const int k = left ? i : 3 - i;
            const double spread = shape == "spread" ? outward[i] : outward[i] * 0.15;
            if (shape == "claw") {
                // The upright part of the finger; the bent tips follow over the palm.
                finger(painter, QPointF(bases[i], -30), spread * 0.3, lengths[k] * 0.55, 15);
            } else {
                finger(painter, QPointF(bases[i], -30), spread, lengths[k], 15);
            }
        }
        const double thumbAngle = side * (shape == "spread" ? 62 : shape == "thumbOut" ? 88 : 38);
        finger(painter, QPointF(side * 26, 10), thumbAngle, 42, 17);
        // The palm goes over the roots of the fingers and thumb, hiding their lower ends.
        painter.drawRoundedRect(QRectF(-34, -40, 68, 80), 22, 22);
        if (shape == "claw") {
            // Fingertips bent down towards the palm.
            for (int i = 0; i < 4; ++i) {
                const int k = left ? i : 3 - i;
                // Starts where the upright part ended: for length 54 that is -30 - 29.7 = -59.7,
                // and the tip comes down 24.3 to -35.4, just over the palm's top edge at -40.
                finger(painter, QPointF(bases[i], -30 - lengths[k] * 0.55), 180, lengths[k] * 0.45, 14);
            }
        }
        // Creases of the palm.
        painter.setPen(QPen(Palette::ink(), 1.6, Qt::SolidLine, Qt::RoundCap));
        painter.drawLine(QPointF(-20, -14), QPointF(18, -20));
        painter.drawLine(QPointF(side * -14, 22), QPointF(side * 12, -4));
    }
    painter.restore();
}
