/*
 * Turns a pose with its props and arrows into a picture. paint first has fit measure everything
 * through sceneBounds, then draws the body and props in scene units, with the order of the calls
 * deciding what covers what. Arrows come last, in device pixels, through the same transform. The
 * measuring and the drawing share floorY, windowFrame and anchor, but chair, desk and monitor
 * positions are written out in both sceneBounds and paintProps and have to be changed together.
 */
#include "FigurePainter.h"

#include "ArrowPainter.h"
#include "Palette.h"
#include "SceneGeometry.h"

#include <QJsonArray>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

namespace {

// A missing key or a value that is not an array gives an empty set, so a figure without "props" or
// "highlight" needs no special case.
QSet<QString> setOf(const QJsonValue& value) {
    QSet<QString> set;
    for (const QJsonValue& item : value.toArray())
        set.insert(item.toString());
    return set;
}

} // namespace

FigurePainter::FigurePainter(const QJsonObject& figure)
    : m_figure(figure)
    , m_pose(Pose::fromJson(figure))
    , m_highlight(setOf(figure.value("highlight")))
    , m_props(setOf(figure.value("props"))) {}

// Y grows downwards, so the largest value is the lowest foot joint. The added 7 leaves room for
// the strokes around the joints, as the foot line is 9 wide and reaches 4.5 below its joint. With
// the lowest toe at 120 the floor is at 127.
double FigurePainter::floorY() const {
    double y = 0;
    for (const QString side : {"l", "r"}) {
        y = std::max(y, m_pose.joint(side + "Ankle").y());
        y = std::max(y, m_pose.joint(side + "Toe").y());
    }
    return y + 7;
}

// Highlight names have to match the drawn parts exactly, with the side in front for limbs and
// hands: "lUpper" or "rHand", but plain "torso", "neck" and "head".
QColor FigurePainter::colourOf(const QString& part, bool far) const {
    if (m_highlight.contains(part))
        return far ? Palette::highlightFar() : Palette::highlight();
    return far ? Palette::bodyFar() : Palette::body();
}

// The frame follows the height of the head, from 50 above its centre to 46 below, so the window
// stays level with the gaze in any pose.
QRectF FigurePainter::windowFrame() const {
    const double x = m_figure.value("windowX").toDouble(290);
    const double y = m_pose.joint("head").y();
    return QRectF(x - 34, y - 50, 68, 96);
}

QPointF FigurePainter::anchor(const QJsonObject& arrow) const {
    const QString at = arrow.value("at").toString("pelvis");
    return m_pose.joint(at) + pointOf(arrow.value("offset"));
}

QRectF FigurePainter::sceneBounds() const {
    // A focus crops to the named joints and returns early, so props and arrows do not widen the
    // view.
    if (m_figure.contains("focus")) {
        QRectF box;
        for (const QJsonValue& name : m_figure.value("focus").toArray()) {
            const QPointF p = m_pose.joint(name.toString());
            // The tiny size matters: a rectangle without width and height counts as null, and
            // united would ignore it, losing the point.
            box = box.isNull() ? QRectF(p, QSizeF(0.01, 0.01)) : box.united(QRectF(p, QSizeF(0.01, 0.01)));
        }
        const double pad = m_figure.value("focusPadding").toDouble(34);
        return box.adjusted(-pad, -pad, pad, pad);
    }
    QRectF box;
    auto add = [&box](QPointF p, double margin) {
        const QRectF r(p.x() - margin, p.y() - margin, 2 * margin, 2 * margin);
        box = box.isNull() ? r : box.united(r);
    };
    // Strokes spread to both sides of the joints, so the bare points are not enough. A margin of
    // 10 covers half of the widest limb, 15 / 2 = 7.5.
    for (const auto& [name, p] : m_pose.joints)
        add(p, name == "head" ? Pose::headRadius + 3 : 10);
    const double floor = floorY();
    if (m_props.contains("chair")) {
        // In the side view both points mark the backrest near -34; from the front they span the
        // seat from -54 to 54. The upper point at -78 lies above the top of the backrest in either
        // view.
        add(QPointF(m_pose.view == Pose::View::Side ? -34 : -54, floor), 2);
        add(QPointF(m_pose.view == Pose::View::Side ? -34 : 54, -78), 2);
    }
    if (m_props.contains("desk")) {
        // The defaults for the desk equal those in paintProps. A seated figure with no overrides
        // puts the right end at 66 + 90 = 156.
        const double deskX = m_figure.value("deskX").toDouble(m_pose.seated ? 66 : 62);
        add(QPointF(deskX + m_figure.value("deskWidth").toDouble(90), floor), 2);
    }
    if (m_props.contains("monitor")) {
        const double deskX = m_figure.value("deskX").toDouble(m_pose.seated ? 66 : 62);
        const double deskY = m_figure.value("deskY").toDouble(m_pose.seated ? -32 : 24);
        // The screen is drawn up to 64 above deskY, so this point leaves a little room over it.
        add(QPointF(deskX + 60, deskY - 66), 2);
    }
    if (m_props.contains("window"))
        box = box.united(windowFrame());
    for (const QJsonValue& value : m_figure.value("arrows").toArray()) {
        const QJsonObject arrow = value.toObject();
        const QPointF a = anchor(arrow);
        // A missing kind counts as an arc, as it does in paintArrows.
        if (arrow.value("kind").toString() == "line") {
            add(a + pointOf(arrow.value("from")), 10);
            add(a + pointOf(arrow.value("to")), 10);
        } else {
            // The arc itself, not its whole circle.
            const double radius = arrow.value("radius").toDouble(30);
            const double from = arrow.value("from").toDouble(), to = arrow.value("to").toDouble();
            // Thirteen points along the sweep are enough: from 0 to 90 degrees they lie 7.5
            // degrees apart. A short arc with a large radius thus does not shrink the figure.
            for (int i = 0; i <= 12; ++i)
                add(a + Pose::direction(from + (to - from) * i / 12) * radius, 12);
        }
    }
    // Taking the box's own centre for x extends it down to the floor line without shifting it
    // sideways.
    if (m_props.contains("chair") || m_props.contains("desk") || m_props.contains("floor"))
        add(QPointF(box.center().x(), floor + 4), 2);
    return box;
}

QTransform FigurePainter::fit(const QRectF& area) const {
    const QRectF scene = sceneBounds();
    // The cap stops a compact pose from being blown up to fill the area; a focus is meant as a
    // close-up and may grow to 4.
    const double maxScale = m_figure.value("maxScale").toDouble(m_figure.contains("focus") ? 4.0 : 1.55);
    // The tightest limit wins. An area of 400 by 300 and a scene of 200 by 300 give 1.84, 0.92 and
    // the cap 1.55, so the scale is 0.92.
    const double scale =
        std::min({area.width() * 0.92 / scene.width(), area.height() * 0.92 / scene.height(), maxScale});
    return sceneTransform(area, scene, scale);
}

void FigurePainter::paint(QPainter& painter, const QRectF& area) {
    // The transform is kept because the arrows still need it after the scene state is gone.
    const QTransform transform = enterScene(painter, area, fit(area));

    const bool side = m_pose.view == Pose::View::Side;
    paintProps(painter, true);
    // Names and joints are stored without a side; limbs puts "l" or "r" in front, so one table
    // serves both sides.
    const Segment arms[] = {{"Upper", "Shoulder", "Elbow", 11}, {"Fore", "Elbow", "Wrist", 10}};
    const Segment legs[] = {
        {"Thigh", "Hip", "Knee", 15}, {"Shin", "Knee", "Ankle", 12.5}, {"Foot", "Ankle", "Toe", 9}};
    auto limbs = [&](const QString& s, const Segment* list, int count, bool far) {
        for (int i = 0; i < count; ++i)
            paintLimb(painter, {s + list[i].name, s + list[i].from, s + list[i].to, list[i].width}, far);
    };
    // From the side, the right limbs are the far ones: they go first and in the far colours. The
    // near leg comes after the chair seat so that it lies on top, and the near arm comes last,
    // over the head.
    if (side) {
        limbs("r", arms, 2, true);
        paintHand(painter, "r", true);
        limbs("r", legs, 3, true);
        paintTorso(painter);
        paintProps(painter, false);
        limbs("l", legs, 3, false);
        paintHead(painter);
        limbs("l", arms, 2, false);
        paintHand(painter, "l", false);
    } else {
        // From the front neither side is farther away, so both use the near colours.
        limbs("l", legs, 3, false);
        limbs("r", legs, 3, false);
        paintTorso(painter);
        paintProps(painter, false);
        // An arm folded behind the head: its forearm goes behind the head.
        const QString behind = m_figure.value("behindHead").toString();
        if (!behind.isEmpty()) {
            // Skips the first entry of the table, so only the forearm is drawn here; the upper arm
            // follows after the head.
            limbs(behind, arms + 1, 1, false);
            paintHand(painter, behind, false);
        }
        paintHead(painter);
        if (!behind.isEmpty()) {
            // ... and shows faintly through it, so the bend of the arm can be seen.
            painter.save();
            painter.setOpacity(0.4);
            limbs(behind, arms + 1, 1, false);
            paintHand(painter, behind, false);
            painter.restore();
        }
        for (const QString s : {"l", "r"}) {
            // Only the upper arm is left to draw for this side. Drawing the full arm would put the
            // forearm in front of the head.
            if (s == behind) {
                limbs(s, arms, 1, false);
                continue;
            }
            limbs(s, arms, 2, false);
            paintHand(painter, s, false);
        }
    }
    // Leaves scene units, so that the arrows below get device coordinates and the clip is given in
    // them too.
    painter.restore();

    painter.save();
    painter.setClipRect(area);
    painter.setRenderHint(QPainter::Antialiasing);
    paintArrows(painter, transform);
    painter.restore();
}

void FigurePainter::paintLimb(QPainter& painter, const Segment& segment, bool far) const {
    // Round caps fill the corner where two limbs of different direction meet at a joint.
    painter.setPen(
        QPen(colourOf(segment.name, far), segment.width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawLine(m_pose.joint(segment.from), m_pose.joint(segment.to));
}

void FigurePainter::paintTorso(QPainter& painter) const {
    const QPointF pelvis = m_pose.joint("pelvis");
    const QPointF neck = m_pose.joint("neck");
    const QPointF up = Pose::direction(m_pose.angle("torso"));
    // The torso direction turned by a quarter: for an upright torso, up is (0, -1) and facing is
    // (1, 0), to the right.
    const QPointF facing(-up.y(), up.x());
    // The curve reaches only half way to its control point, hence the factor 2: a backCurve of 10
    // moves the control point by 20 and the middle of the back by about 10, away from the facing
    // side.
    const QPointF control = (pelvis + neck) / 2 - facing * (m_pose.backCurve * 2);
    const bool side = m_pose.view == Pose::View::Side;
    QPainterPath spine;
    spine.moveTo(pelvis);
    spine.quadTo(control, neck - up * 4);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(
        QPen(colourOf("torso", false), side ? 26 : 36, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawPath(spine);
    if (!side) {
        // Shoulders and hips as one broad shape.
        painter.setPen(QPen(colourOf("torso", false), 14, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.drawLine(m_pose.joint("lShoulder"), m_pose.joint("rShoulder"));
        painter.setPen(QPen(colourOf("torso", false), 18, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.drawLine(m_pose.joint("lHip"), m_pose.joint("rHip"));
    }
    painter.setPen(QPen(colourOf("neck", false), 10, Qt::SolidLine, Qt::RoundCap));
    // Starts 2 below the neck joint and runs 4 past the neck length, so it overlaps the torso and
    // ends under the head, which is painted later.
    painter.drawLine(neck - up * 2, neck + Pose::direction(m_pose.angle("head")) * (Pose::neckLength + 4));
}

void FigurePainter::paintHead(QPainter& painter) const {
    const QPointF centre = m_pose.joint("head");
    const QPointF up = Pose::direction(m_pose.angle("head"));
    // Eyes and nose are placed along up and right, so they tilt with the head.
    const QPointF right(-up.y(), up.x());
    const double r = Pose::headRadius;
    const QColor colour = colourOf("head", false);
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    painter.drawEllipse(centre, r, r);
    painter.setBrush(Palette::ink());
    const QString facing = m_pose.facing;
    if (facing == "front") {
        painter.drawEllipse(centre - right * 6 + up * 2, 2.2, 2.2);
        painter.drawEllipse(centre + right * 6 + up * 2, 2.2, 2.2);
        return;
    }
    // Any facing other than "front" and "left" is drawn to the right.
    const QPointF toward = facing == "left" ? -right : right;
    // A nose and an eye show which way the face turns.
    painter.setBrush(colour);
    QPainterPath nose;
    // The nose starts 3 inside the edge of the head and ends 5 outside it; in the same colour, the
    // two merge without a seam.
    nose.moveTo(centre + toward * (r - 3) + up * 5);
    nose.lineTo(centre + toward * (r + 5) - up * 1);
    nose.lineTo(centre + toward * (r - 3) - up * 4);
    nose.closeSubpath();
    painter.drawPath(nose);
    painter.setBrush(Palette::ink());
    painter.drawEllipse(centre + toward * (r * 0.5) + up * 3, 2.4, 2.4);
}

void FigurePainter::paintHand(QPainter& painter, const QString& side, bool far) const {
    const QPointF wrist = m_pose.joint(side + "Wrist");
    const double angle = m_pose.angle(side + "Hand");
    const QPointF along = Pose::direction(angle);
    // Shapes other than "fist" and "spread" fall through to the flat hand at the end.
    const QString shape = side == "l" ? m_pose.leftHand : m_pose.rightHand;
    const QColor colour = colourOf(side + "Hand", far);
    const double length = Pose::handLength;
    if (shape == "fist") {
        painter.setPen(Qt::NoPen);
        painter.setBrush(colour);
        painter.drawEllipse(wrist + along * 6, 7.5, 7.5);
        painter.setPen(QPen(Palette::ink(), 1.2));
        for (int i = -1; i <= 1; ++i) {
            const QPointF across(-along.y(), along.x());
            // Three finger lines, 3.2 apart, run from 9 to 12 along the hand and so stay inside
            // the fist, whose far edge is at 6 + 7.5 = 13.5.
            const QPointF k = wrist + along * 9 + across * (i * 3.2);
            painter.drawLine(k, k + along * 3);
        }
        return;
    }
    painter.setPen(QPen(colour, 9, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(wrist, wrist + along * (length * 0.5));
    if (shape == "spread") {
        painter.setPen(QPen(colour, 3.2, Qt::SolidLine, Qt::RoundCap));
        const QPointF palmEnd = wrist + along * (length * 0.5);
        for (int i = 0; i < 4; ++i) {
            // The four fingers point to -27, -9, 9 and 27 degrees around the direction of the
            // hand.
            const double a = angle - 27 + i * 18;
            painter.drawLine(palmEnd, palmEnd + Pose::direction(a) * (length * 0.62));
        }
        painter.drawLine(wrist + along * 3,
                         wrist + along * 3 + Pose::direction(angle - 70) * (length * 0.55));
        return;
    }
    painter.setPen(QPen(colour, 7.5, Qt::SolidLine, Qt::RoundCap));
    // The narrower finger part starts at 0.45 of the length, inside the palm stroke that ends at
    // 0.5, so no gap shows.
    painter.drawLine(wrist + along * (length * 0.45), wrist + along * length);
}

// Runs twice in each painting: with behind set, before the body, for floor, desk, window and the
// front view's backrest and legs; then after the torso for the parts that have to cover it.
void FigurePainter::paintProps(QPainter& painter, bool behind) const {
    const bool side = m_pose.view == Pose::View::Side;
    const double floor = floorY();
    const QPointF pelvis = m_pose.joint("pelvis");
    painter.setPen(Qt::NoPen);
    if (behind) {
        if (m_props.contains("chair") || m_props.contains("desk") || m_props.contains("floor")) {
            painter.setPen(QPen(Palette::propDark(), 3, Qt::SolidLine, Qt::RoundCap));
            const QRectF scene = sceneBounds();
            // Runs 200 past the scene on both sides, so the floor does not end at the figure.
            painter.drawLine(QPointF(scene.left() - 200, floor + 2), QPointF(scene.right() + 200, floor + 2));
            painter.setPen(Qt::NoPen);
        }
        if (m_props.contains("chair") && !side) {
            const double seat = pelvis.y() + 14;
            painter.setBrush(Palette::propDark());
            // The top is at -74, so a height of seat + 74 puts the lower edge exactly at the seat.
            painter.drawRoundedRect(QRectF(-38, -74, 76, seat + 74), 8, 8);
            painter.setBrush(Palette::prop());
            painter.drawRect(QRectF(-50, seat, 6, floor - seat));
            painter.drawRect(QRectF(44, seat, 6, floor - seat));
        }
        if (m_props.contains("desk")) {
            const double deskX = m_figure.value("deskX").toDouble(m_pose.seated ? 66 : 62);
            const double deskY = m_figure.value("deskY").toDouble(m_pose.seated ? -32 : 24);
            const double width = m_figure.value("deskWidth").toDouble(90);
            painter.setBrush(Palette::propDark());
            painter.drawRect(QRectF(deskX + width - 12, deskY, 7, floor - deskY));
            painter.setBrush(Palette::prop());
            painter.drawRoundedRect(QRectF(deskX, deskY - 3, width, 7), 2, 2);
            // The monitor stands on the desk top and is only drawn together with a desk. It is
            // seen edge-on, a screen 8 wide whose lower end overlaps the stand.
            if (m_props.contains("monitor")) {
                painter.setBrush(Palette::prop());
                painter.drawRect(QRectF(deskX + 52, deskY - 20, 4, 18));
                painter.drawRect(QRectF(deskX + 44, deskY - 4, 20, 3));
                painter.drawRoundedRect(QRectF(deskX + 50, deskY - 64, 8, 46), 2, 2);
            }
        }
        if (m_props.contains("window")) {
            // A window with a view: a hill and a tree far away.
            const QRectF frame = windowFrame();
            painter.setBrush(Palette::prop());
            painter.drawRoundedRect(frame, 4, 4);
            const QRectF view = frame.adjusted(6, 6, -6, -6);
            painter.setBrush(QColor(0x35, 0x5d, 0x80));
            painter.drawRect(view);
            painter.save();
            // The hill is an ellipse centred 30 below the pane; the clip leaves only its top,
            // which rises 22 above the lower edge.
            painter.setClipRect(view);
            painter.setBrush(QColor(0x3f, 0x7a, 0x55));
            painter.drawEllipse(QPointF(view.center().x() - 10, view.bottom() + 30), view.width() * 0.9, 52);
            const QPointF tree(view.center().x() + 12, view.bottom() - 26);
            painter.setBrush(QColor(0x8a, 0x6a, 0x4a));
            // The trunk ends 14 above the lower edge, slightly inside the hill, and the crown
            // drawn next hides its upper end.
            painter.drawRect(QRectF(tree.x() - 2, tree.y(), 4, 12));
            painter.setBrush(QColor(0x5f, 0xb8, 0x78));
            painter.drawEllipse(tree, 9, 12);
            painter.restore();
            // The middle bar comes after the view so that it divides the glass.
            painter.setBrush(Palette::prop());
            painter.drawRect(QRectF(frame.center().x() - 2, view.top(), 4, view.height()));
        }
        return;
    }
    if (m_props.contains("chair") && side) {
        const double seat = pelvis.y() + 10;
        painter.setBrush(Palette::prop());
        painter.drawRoundedRect(QRectF(-30, seat, 76, 7), 3, 3);
        // The height runs from -70 to seat + 7, the underside of the seat, so backrest and seat
        // end level.
        painter.drawRoundedRect(QRectF(-36, -70, 7, seat - (-70) + 7), 3, 3);
        painter.setBrush(Palette::propDark());
        painter.drawRect(QRectF(-30, seat + 7, 5, floor - seat - 7));
        painter.drawRect(QRectF(38, seat + 7, 5, floor - seat - 7));
    }
    if (m_props.contains("chair") && !side) {
        const double seat = pelvis.y() + 14;
        painter.setBrush(Palette::prop());
        // The front edge of the seat goes over the legs and torso already drawn, so the figure
        // seems to sit in the chair.
        painter.drawRoundedRect(QRectF(-54, seat - 4, 108, 8), 3, 3);
    }
}

void FigurePainter::paintArrows(QPainter& painter, const QTransform& transform) const {
    ArrowPainter arrows(painter);
    // With equal scaling on both axes the determinant is the square of the scale: 1.5 gives 2.25,
    // and the root gives 1.5 back. Arc radii need this plain factor, while points are mapped
    // directly.
    const double scale = std::sqrt(std::abs(transform.determinant()));
    for (const QJsonValue& value : m_figure.value("arrows").toArray()) {
        const QJsonObject arrow = value.toObject();
        const QPointF a = anchor(arrow);
        const bool both = arrow.value("both").toBool();
        const QString kind = arrow.value("kind").toString("arc");
        if (kind == "line") {
            arrows.line(transform.map(a + pointOf(arrow.value("from"))),
                        transform.map(a + pointOf(arrow.value("to"))), both, arrow.value("dashed").toBool());
        } else {
            arrows.arc(transform.map(a), arrow.value("radius").toDouble(30) * scale,
                       arrow.value("from").toDouble(), arrow.value("to").toDouble(), both);
        }
        if (arrow.contains("label"))
            arrows.label(transform.map(a + pointOf(arrow.value("labelAt"))), arrow.value("label").toString());
    }
}
