#pragma once

#include <QJsonArray>
#include <QJsonValue>
#include <QPainter>
#include <QPointF>
#include <QRectF>
#include <QTransform>

#include <algorithm>

// A point as the data files write it, [x, y]; anything else is the origin.
inline QPointF pointOf(const QJsonValue& value) {
    const QJsonArray pair = value.toArray();
    return pair.size() == 2 ? QPointF(pair[0].toDouble(), pair[1].toDouble()) : QPointF();
}

// Draws `scene` at `scale` with its centre on the centre of `area`.
inline QTransform sceneTransform(const QRectF& area, const QRectF& scene, double scale) {
    QTransform transform;
    transform.translate(area.center().x(), area.center().y());
    transform.scale(scale, scale);
    transform.translate(-scene.center().x(), -scene.center().y());
    return transform;
}

// The largest scale at which `scene` fits in `area`.
inline double fittingScale(const QRectF& area, const QRectF& scene) {
    return std::min(area.width() / scene.width(), area.height() / scene.height());
}

// Starts drawing a scene: the painter saved (the caller restores it), clipped
// to `area`, antialiased and carrying `transform`, which it returns.
inline QTransform enterScene(QPainter& painter, const QRectF& area, const QTransform& transform) {
    painter.save();
    painter.setClipRect(area);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setTransform(transform, true);
    return transform;
}
