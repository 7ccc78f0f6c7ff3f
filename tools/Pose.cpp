#include "Pose.h"

#include <QJsonArray>
#include <QJsonValue>
#include <algorithm>
#include <cmath>

namespace {

void setDefaults(Pose& pose) {
    auto& a = pose.angles;
    a["torso"] = 180;
    a["head"] = 180;
    if (pose.view == Pose::View::Front) {
        a["lUpper"] = -12;
        a["lFore"] = -6;
        a["rUpper"] = 12;
        a["rFore"] = 6;
        a["lThigh"] = -3;
        a["lShin"] = -1;
        a["rThigh"] = 3;
        a["rShin"] = 1;
        a["lFoot"] = -80;
        a["rFoot"] = 80;
    } else {
        a["lUpper"] = 6;
        a["lFore"] = 20;
        a["rUpper"] = 2;
        a["rFore"] = 14;
        a["lThigh"] = pose.seated ? 90 : 2;
        a["lShin"] = 0;
        a["rThigh"] = pose.seated ? 88 : -2;
        a["rShin"] = pose.seated ? -4 : 0;
        a["lFoot"] = 90;
        a["rFoot"] = 90;
    }
    if (pose.seated && pose.view == Pose::View::Front) {
        // Knees a little apart, shins straight down to the floor.
        a["lThigh"] = -62;
        a["rThigh"] = 62;
        a["lShin"] = -3;
        a["rShin"] = 3;
    }
}

} // namespace

QPointF Pose::direction(double degrees) {
    const double radians = degrees * M_PI / 180.0;
    return {std::sin(radians), std::cos(radians)};
}

Pose Pose::fromJson(const QJsonObject& figure) {
    Pose pose;
    pose.view = figure.value("view").toString() == "side" ? View::Side : View::Front;
    pose.seated = figure.value("seated").toBool();
    pose.backCurve = figure.value("backCurve").toDouble();
    pose.facing = figure.value("facing").toString(pose.view == View::Side ? "right" : "front");
    pose.leftHand = figure.value("lHandShape").toString("flat");
    pose.rightHand = figure.value("rHandShape").toString("flat");
    setDefaults(pose);
    const QJsonObject given = figure.value("pose").toObject();
    for (auto it = given.begin(); it != given.end(); ++it)
        pose.angles[it.key()] = it.value().toDouble();
    const QJsonObject shift = figure.value("shift").toObject();
    for (auto it = shift.begin(); it != shift.end(); ++it) {
        const QJsonArray d = it.value().toArray();
        if (d.size() == 2)
            pose.shifts[it.key()] = QPointF(d[0].toDouble(), d[1].toDouble());
    }
    const QJsonObject reach = figure.value("reach").toObject();
    for (auto it = reach.begin(); it != reach.end(); ++it) {
        const QJsonObject r = it.value().toObject();
        const QJsonArray offset = r.value("offset").toArray();
        pose.reaches[it.key()] =
            Reach{r.value("to").toString(),
                  offset.size() == 2 ? QPointF(offset[0].toDouble(), offset[1].toDouble()) : QPointF(),
                  r.value("bend").toDouble(1) >= 0 ? 1.0 : -1.0, given.contains(it.key() + "Hand")};
    }
    pose.solve();
    return pose;
}

QPointF Pose::joint(const QString& name) const {
    auto it = joints.find(name);
    return it == joints.end() ? QPointF() : it->second;
}

double Pose::angle(const QString& name) const {
    auto it = angles.find(name);
    return it == angles.end() ? 0.0 : it->second;
}

void Pose::solve() {
    const QPointF pelvis(0, 0);
    const QPointF up = direction(angle("torso"));
    const QPointF neck = pelvis + up * torsoLength;
    const QPointF right(-up.y(), up.x());
    joints["pelvis"] = pelvis;
    joints["neck"] = neck;
    joints["head"] = neck + direction(angle("head")) * (neckLength + headRadius);

    const QPointF shoulderCentre = neck - up * 7;
    const bool front = view == View::Front;
    joints["lShoulder"] = front ? shoulderCentre - right * shoulderHalfWidth : shoulderCentre;
    joints["rShoulder"] =
        front ? shoulderCentre + right * shoulderHalfWidth : shoulderCentre + QPointF(-2, -1);
    // A shoulder can move forward with the chest, e.g. for one hand to reach the other.
    for (const QString side : {"l", "r"}) {
        if (shifts.count(side + "Shoulder"))
            joints[side + "Shoulder"] += shifts[side + "Shoulder"];
    }
    joints["lHip"] = front ? pelvis - right * hipHalfWidth : pelvis;
    joints["rHip"] = front ? pelvis + right * hipHalfWidth : pelvis + QPointF(-2, 0);

    // Seen from the front, the thighs of a seated person point at the viewer and look short.
    placeLegs();
    for (const QString side : {"l", "r"}) {
        if (reaches.count(side))
            continue;
        placeArm(side);
    }
    // Arms that reach for a point of the body: two-segment inverse kinematics.
    for (const auto& [side, reach] : reaches) {
        const QPointF shoulder = joints[side + "Shoulder"];
        QPointF target = joint(reach.target) + reach.offset;
        QPointF toTarget = target - shoulder;
        double distance = std::hypot(toTarget.x(), toTarget.y());
        const double a = upperArmLength, b = forearmLength;
        distance = std::clamp(distance, std::abs(a - b) + 1.0, a + b - 0.5);
        const double base = std::atan2(toTarget.x(), toTarget.y()) * 180.0 / M_PI;
        const double atShoulder =
            std::acos(std::clamp((a * a + distance * distance - b * b) / (2 * a * distance), -1.0, 1.0)) *
            180.0 / M_PI;
        const double upper = base + reach.bend * atShoulder;
        const QPointF elbow = shoulder + direction(upper) * a;
        target = shoulder + direction(base) * distance;
        const QPointF fore = target - elbow;
        angles[side + "Upper"] = upper;
        angles[side + "Fore"] = std::atan2(fore.x(), fore.y()) * 180.0 / M_PI;
        if (!reach.keepsHandAngle)
            angles.erase(side + "Hand");
        placeArm(side);
    }
}

void Pose::placeArm(const QString& side) {
    {
        const QPointF elbow = joints[side + "Shoulder"] + direction(angle(side + "Upper")) * upperArmLength;
        const QPointF wrist = elbow + direction(angle(side + "Fore")) * forearmLength;
        const double handAngle = angles.count(side + "Hand") ? angle(side + "Hand") : angle(side + "Fore");
        angles[side + "Hand"] = handAngle;
        joints[side + "Elbow"] = elbow;
        joints[side + "Wrist"] = wrist;
        joints[side + "Hand"] = wrist + direction(handAngle) * (handLength * 0.6);
    }
}

void Pose::placeLegs() {
    const bool front = view == View::Front;
    const double thigh = front && seated ? thighLength * 0.45 : thighLength;
    for (const QString side : {"l", "r"}) {
        const QPointF knee = joints[side + "Hip"] + direction(angle(side + "Thigh")) * thigh;
        const QPointF ankle = knee + direction(angle(side + "Shin")) * shinLength;
        joints[side + "Knee"] = knee;
        joints[side + "Ankle"] = ankle;
        joints[side + "Toe"] = ankle + direction(angle(side + "Foot")) * footLength;
    }
}
