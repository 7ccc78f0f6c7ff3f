/*
 * Fixes a widget's natural size to that of its construction frame; the provider captures the size
 * by value, so later resizing does not alter it.
 */
#include "foundation/ViewWithInstrinsicSize.h"

#include "platform/layout/LayoutView.h"

ViewWithInstrinsicSize::ViewWithInstrinsicSize(const QRect& frame, QWidget* parent)
    : ViewWithInstrinsicSize(QRectF(frame), parent) {}

ViewWithInstrinsicSize::ViewWithInstrinsicSize(const QRectF& frame, QWidget* parent)
    : QWidget(parent)
    , m_myIntrinsicSize(frame.size()) {
    setGeometry(frame.toRect());
    auto* layout = LayoutView::of(this);
    layout->intrinsicContentSizeProvider = [size = m_myIntrinsicSize] { return size; };
    layout->setTranslatesAutoresizingMaskIntoConstraints(false);
}
