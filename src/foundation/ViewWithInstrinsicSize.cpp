#include "foundation/ViewWithInstrinsicSize.h"

#include "platform/layout/LayoutView.h"

ViewWithInstrinsicSize::ViewWithInstrinsicSize(const QRect& frame, QWidget* parent)
    : QWidget(parent)
    , m_myIntrinsicSize(frame.size()) {
    setGeometry(frame);
    auto* layout = LayoutView::of(this);
    layout->intrinsicContentSizeProvider = [size = m_myIntrinsicSize] { return QSizeF(size); };
    layout->setTranslatesAutoresizingMaskIntoConstraints(false);
}
