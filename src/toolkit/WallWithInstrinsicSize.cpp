/*
 * Fixes the intrinsic size at construction and reports it to the layout view; later resizing does
 * not change it.
 */
#include "toolkit/WallWithInstrinsicSize.h"

#include "platform/layout/LayoutView.h"

WallWithInstrinsicSize::WallWithInstrinsicSize(const QRectF& frame, QWidget* parent)
    : Wall(parent)
    , m_myIntrinsicSize(frame.size()) {
    // Replaces the zero geometry set by Wall's constructor.
    setGeometry(frame.toRect());
    LayoutView::of(this)->setTranslatesAutoresizingMaskIntoConstraints(false);
    LayoutView::of(this)->intrinsicContentSizeProvider = [this] { return intrinsicContentSize(); };
}
