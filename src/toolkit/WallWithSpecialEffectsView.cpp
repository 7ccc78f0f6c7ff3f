/*
 * Lines a wall with an effect view and redirects the wall's factory into it. The flag only decides
 * whether the effect view gets its dark settings.
 */
#include "toolkit/WallWithSpecialEffectsView.h"

#include "toolkit/BricksFactory.h"
#include "toolkit/ViewConstraints.h"
#include "toolkit/VisualEffectView.h"

#include "platform/core/Log.h"

WallWithSpecialEffectsView::WallWithSpecialEffectsView(QWidget* parent)
    : WallWithSpecialEffectsView(true, parent) {}

WallWithSpecialEffectsView::WallWithSpecialEffectsView(bool configured, QWidget* parent)
    : Wall(parent)
    , m_effectView(new VisualEffectView()) {
    if (configured) {
        m_effectView->setMaterial(VisualEffectView::darkMaterial);
        m_effectView->setState(VisualEffectView::followsWindowActiveState);
        m_effectView->setBlendingMode(VisualEffectView::behindWindowBlendingMode);
        m_effectView->setVibrantDark(true);
    }
    // Makes the effect view a child of the wall, which then owns it, and ties its size to the
    // wall's by constraints.
    addView(this, m_effectView, [](LayoutConstraintMaker& make) { make.fillContainer(); });
    // Replaces the target set by Wall's constructor; the factory's container view is still the
    // wall.
    factory().setElementCreationTarget(m_effectView);
}

void WallWithSpecialEffectsView::initWithCoder() {
    fatal("WallWithSpecialEffectsView must be created in code");
}
