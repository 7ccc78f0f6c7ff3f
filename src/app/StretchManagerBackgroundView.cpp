/*
 * Paints the translucent rounded panel behind the stretch browser's controls.
 */
#include "app/StretchManagerBackgroundView.h"

#include <QPainter>
#include <QPainterPath>

StretchManagerBackgroundView::StretchManagerBackgroundView(QWidget* parent)
    : QWidget(parent) {
    // Keeps the area outside the rounded corners see-through instead of filled with the widget's
    // background.
    setAttribute(Qt::WA_TranslucentBackground);
}

void StretchManagerBackgroundView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    path.addRoundedRect(QRectF(rect()), 10, 10);
    painter.fillPath(path, QColor::fromRgbF(0, 0, 0, 0.6f));
}
