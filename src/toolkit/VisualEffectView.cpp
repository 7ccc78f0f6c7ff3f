/*
 * Paints a translucent dark fill for one material and nothing for any other; the state and
 * blending mode play no part in the painting.
 */
#include "toolkit/VisualEffectView.h"

#include "platform/layout/LayoutView.h"

#include <QPainter>

VisualEffectView::VisualEffectView(QWidget* parent)
    : QWidget(parent) {
    setGeometry(0, 0, 0, 0);
    LayoutView::of(this)->setTranslatesAutoresizingMaskIntoConstraints(false);
}

void VisualEffectView::setMaterial(int material) {
    m_material = material;
    update();
}

void VisualEffectView::setVibrantDark(bool value) {
    m_vibrantDark = value;
    update();
}

void VisualEffectView::paintEvent(QPaintEvent*) {
    if (m_material != darkMaterial)
        return;
    QPainter painter(this);
    // Alpha runs to 255, so 215 is about 84% opaque and 190 about 75%.
    painter.fillRect(rect(), QColor(30, 30, 30, m_vibrantDark ? 215 : 190));
}
