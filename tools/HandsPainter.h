#pragma once

#include <QJsonObject>
#include <QPainter>
#include <QRectF>

// A close-up of one or two hands held up, palms towards the viewer, forearms
// rising from the bottom: for the finger and wrist exercises. Each hand has a
// shape ("flat", "spread", "fist", "claw"), a horizontal place "x" and a tilt
// "angle" (degrees, positive leans the fingers outwards). Scene units: palm
// centres at (x, 0); "lHand" is the hand on the picture's left.
class HandsPainter {
public:
    explicit HandsPainter(const QJsonObject& figure)
        : m_figure(figure) {}

    void paint(QPainter& painter, const QRectF& area);

private:
    void paintHand(QPainter& painter, const QJsonObject& hand, bool left) const;

    QJsonObject m_figure;
};
