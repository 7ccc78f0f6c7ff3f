#pragma once

#include "Pose.h"

#include <QJsonObject>
#include <QPainter>
#include <QRectF>
#include <QSet>
#include <QTransform>

// Draws a stretch's figure: the person in a pose, the chair, desk or screen
// around them, the moving parts in the accent colour and arrows for the motion.
// The scene is scaled to fit `area`; "focus" zooms onto a few joints (the hands).
class FigurePainter {
public:
    explicit FigurePainter(const QJsonObject& figure);

    void paint(QPainter& painter, const QRectF& area);

private:
    struct Segment {
        QString name;
        QString from;
        QString to;
        double width;
    };

    QRectF sceneBounds() const;
    QTransform fit(const QRectF& area) const;
    void paintProps(QPainter& painter, bool behind) const;
    void paintLimb(QPainter& painter, const Segment& segment, bool far) const;
    void paintTorso(QPainter& painter) const;
    void paintHead(QPainter& painter) const;
    void paintHand(QPainter& painter, const QString& side, bool far) const;
    void paintArrows(QPainter& painter, const QTransform& transform) const;
    QColor colourOf(const QString& part, bool far) const;
    double floorY() const;
    QRectF windowFrame() const;
    QPointF anchor(const QJsonObject& arrow) const;

    QJsonObject m_figure;
    Pose m_pose;
    QSet<QString> m_highlight;
    QSet<QString> m_props;
};
