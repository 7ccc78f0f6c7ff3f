#pragma once

#include <QJsonObject>
#include <QPainter>
#include <QRectF>

// A close-up of a face for the eye exercises: where the eyes look ("gaze"),
// closed eyes, or palms cupped over them, with arrows for the eye movement.
// Scene units: the face is a circle of radius 100 around (0, 0); the eyes sit
// at (-38, -6) and (38, -6).
class FacePainter {
public:
    explicit FacePainter(const QJsonObject& figure)
        : m_figure(figure) {}

    void paint(QPainter& painter, const QRectF& area);

private:
    void paintEye(QPainter& painter, QPointF centre, QPointF gaze, const QString& eyes) const;
    void paintPalm(QPainter& painter, QPointF centre, bool left) const;

    QJsonObject m_figure;
};
