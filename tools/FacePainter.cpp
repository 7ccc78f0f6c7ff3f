/*
 * Paints the face from back to front in fixed scene units, so each later shape covers the earlier
 * ones: shoulders, head, hair, features and finally the palms. The arrows follow after the scene
 * state is restored, with their points mapped through the kept transform so that their weight does
 * not scale. All options are read from the figure's JSON while painting.
 */
#include "FacePainter.h"

#include "ArrowPainter.h"
#include "Palette.h"
#include "SceneGeometry.h"

#include <QJsonArray>
#include <QPainterPath>
#include <cmath>

namespace {

const QPointF leftEye(-38, -6);
const QPointF rightEye(38, -6);

} // namespace

void FacePainter::paint(QPainter& painter, const QRectF& area) {
    // The origin is the middle of the face, and the lower edge at 160 is where the shoulders end.
    const QRectF scene(-150, -140, 300, 300);
    // The scale is kept as a number of its own because the arc radii below need it as well as the
    // transform.
    const double scale = fittingScale(area, scene);
    const QTransform transform = enterScene(painter, area, sceneTransform(area, scene, scale));

    // Shoulders and neck, then ears, face and hair.
    painter.setPen(Qt::NoPen);
    painter.setBrush(Palette::bodyFar());
    QPainterPath shoulders;
    shoulders.moveTo(-140, 160);
    shoulders.cubicTo(-140, 120, -90, 110, -40, 104);
    shoulders.lineTo(40, 104);
    shoulders.cubicTo(90, 110, 140, 120, 140, 160);
    shoulders.closeSubpath();
    painter.drawPath(shoulders);
    painter.drawRect(QRectF(-30, 70, 60, 40));
    painter.setBrush(Palette::body());
    painter.drawEllipse(QPointF(-98, 0), 14, 22);
    painter.drawEllipse(QPointF(98, 0), 14, 22);
    painter.drawEllipse(QPointF(0, 0), 96, 108);
    // Hair over the top of the head, down to a soft hairline.
    painter.save();
    QPainterPath head;
    head.addEllipse(QPointF(0, -2), 100, 112);
    // The clip ellipse is 4 units larger than the face each way, so the hair shows as a thin rim
    // around it. Intersecting keeps a clip that is already set in force.
    painter.setClipPath(head, Qt::IntersectClip);
    painter.setBrush(Palette::prop());
    QPainterPath hair;
    // Only the two lower curves form a visible hairline. The corners at 112 and -130 lie outside
    // the head and are cut off by the clip.
    hair.moveTo(-112, -10);
    hair.quadTo(-60, -92, 0, -70);
    hair.quadTo(60, -92, 112, -10);
    hair.lineTo(112, -130);
    hair.lineTo(-112, -130);
    hair.closeSubpath();
    painter.drawPath(hair);
    painter.restore();

    // Any value other than "closed" draws open eyes.
    const QString eyes = m_figure.value("eyes").toString("open");
    const QPointF gaze = pointOf(m_figure.value("gaze"));
    painter.setPen(QPen(Palette::ink(), 4, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(QPointF(-58, -36), QPointF(-20, -40));
    painter.drawLine(QPointF(20, -40), QPointF(58, -36));
    // Both eyes get the same gaze, so they move together.
    paintEye(painter, leftEye, gaze, eyes);
    paintEye(painter, rightEye, gaze, eyes);
    painter.setPen(QPen(Palette::ink(), 3.5, Qt::SolidLine, Qt::RoundCap));
    painter.setBrush(Qt::NoBrush);
    painter.drawLine(QPointF(0, 4), QPointF(-6, 32));
    painter.drawLine(QPointF(-6, 32), QPointF(4, 34));
    QPainterPath mouth;
    mouth.moveTo(-22, 60);
    mouth.quadTo(0, 72, 22, 60);
    painter.drawPath(mouth);

    if (m_figure.value("palms").toBool()) {
        paintPalm(painter, leftEye, true);
        paintPalm(painter, rightEye, false);
    }
    painter.restore();

    painter.save();
    painter.setClipRect(area);
    painter.setRenderHint(QPainter::Antialiasing);
    ArrowPainter arrows(painter);
    for (const QJsonValue& value : m_figure.value("arrows").toArray()) {
        const QJsonObject arrow = value.toObject();
        const QString at = arrow.value("at").toString("face");
        // A name other than the two eyes anchors the arrow at the origin, the middle of the face.
        const QPointF base = (at == "lEye"   ? leftEye
                              : at == "rEye" ? rightEye
                                             : QPointF()) +
                             pointOf(arrow.value("offset"));
        if (arrow.value("kind").toString("arc") == "line") {
            arrows.line(transform.map(base + pointOf(arrow.value("from"))),
                        transform.map(base + pointOf(arrow.value("to"))), arrow.value("both").toBool(),
                        arrow.value("dashed").toBool());
        } else {
            // The angles go through unchanged; only the centre is mapped and the radius scaled.
            arrows.arc(transform.map(base), arrow.value("radius").toDouble(30) * scale,
                       arrow.value("from").toDouble(), arrow.value("to").toDouble(),
                       arrow.value("both").toBool());
        }
        if (arrow.contains("label"))
            arrows.label(transform.map(base + pointOf(arrow.value("labelAt"))),
                         arrow.value("label").toString());
    }
    painter.restore();
}

void FacePainter::paintEye(QPainter& painter, QPointF centre, QPointF gaze, const QString& eyes) const {
    if (eyes == "closed") {
        painter.setPen(QPen(Palette::ink(), 4, Qt::SolidLine, Qt::RoundCap));
        painter.setBrush(Qt::NoBrush);
        QPainterPath lid;
        lid.moveTo(centre + QPointF(-20, 0));
        // A quadratic curve reaches half way to its control point, so the lid sags by 6 units, not
        // 12.
        lid.quadTo(centre + QPointF(0, 12), centre + QPointF(20, 0));
        painter.drawPath(lid);
        return;
    }
    QPainterPath almond;
    almond.moveTo(centre + QPointF(-22, 0));
    almond.quadTo(centre + QPointF(0, -22), centre + QPointF(22, 0));
    almond.quadTo(centre + QPointF(0, 20), centre + QPointF(-22, 0));
    painter.setPen(QPen(Palette::ink(), 3));
    painter.setBrush(Qt::white);
    painter.drawPath(almond);
    painter.save();
    // Keeps the iris behind the lids. A gaze of (0, 1) moves it down 6, so its edge would reach 16
    // below the centre while the lower lid is only 10 below.
    painter.setClipPath(almond);
    const QPointF iris = centre + QPointF(gaze.x() * 10, gaze.y() * 6);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0x3a, 0x6e, 0xa5));
    painter.drawEllipse(iris, 10, 10);
    painter.setBrush(QColor(0x10, 0x14, 0x18));
    painter.drawEllipse(iris, 4.5, 4.5);
    painter.restore();
}

void FacePainter::paintPalm(QPainter& painter, QPointF centre, bool left) const {
    // A cupped hand over the eye, fingers pointing up and towards the middle of the forehead.
    painter.save();
    // Moving the origin first makes the hand turn about the eye. Positive angles turn clockwise on
    // screen, which leans the fingers of the left hand to the right, towards the forehead.
    painter.translate(centre);
    painter.rotate(left ? 28 : -28);
    painter.setPen(QPen(Palette::ink(), 2));
    painter.setBrush(Palette::highlight());
    painter.drawRoundedRect(QRectF(-34, -30, 68, 62), 26, 26);
    for (int i = 0; i < 4; ++i) {
        // The finger centres are -24, -8, 8 and 24, which leaves gaps of 2 between fingers 14
        // wide. They end at -22, overlapping the palm that starts at -30.
        const double x = -24 + i * 16;
        painter.drawRoundedRect(QRectF(x - 7, -80, 14, 58), 7, 7);
    }
    painter.restore();
}
