#pragma once

#include <QJsonObject>
#include <QPointF>
#include <QString>
#include <map>

// A person drawn as a jointed figure. Every segment has an absolute direction in
// degrees: 0 points down, 90 to the right of the picture, 180 up, -90 left.
// In the front view "l" limbs are on the picture's left; in the side view the
// figure faces right and "l" limbs are the near ones (drawn in front).
class Pose {
public:
    enum class View { Front, Side };

    static Pose fromJson(const QJsonObject& figure);

    View view = View::Front;
    bool seated = false;
    // Extra bend of the back: positive rounds it (towards the picture's left in the side view).
    double backCurve = 0;
    // Where the face points: "front", "left", "right", "up", "down" (profile views of the head).
    QString facing = "front";

    // Joint positions, computed from the segment directions.
    std::map<QString, QPointF> joints;
    // Direction of each segment in degrees.
    std::map<QString, double> angles;
    // Shape of each hand: "flat", "spread", "fist", "cupped".
    QString leftHand = "flat";
    QString rightHand = "flat";

    QPointF joint(const QString& name) const;
    double angle(const QString& name) const;

    static QPointF direction(double degrees);

    // Lengths of the body's parts in figure units.
    static constexpr double torsoLength = 96;
    static constexpr double neckLength = 12;
    static constexpr double headRadius = 17;
    static constexpr double upperArmLength = 55;
    static constexpr double forearmLength = 50;
    static constexpr double handLength = 17;
    static constexpr double thighLength = 64;
    static constexpr double shinLength = 62;
    static constexpr double footLength = 22;
    static constexpr double shoulderHalfWidth = 25;
    static constexpr double hipHalfWidth = 13;

    // An arm whose wrist goes to a joint (plus an offset); the elbow bends to one side.
    struct Reach {
        QString target;
        QPointF offset;
        double bend = 1;
        bool keepsHandAngle = false;
    };
    std::map<QString, Reach> reaches;
    std::map<QString, QPointF> shifts;

private:
    void solve();
    void placeArm(const QString& side);
    void placeLegs();
};
