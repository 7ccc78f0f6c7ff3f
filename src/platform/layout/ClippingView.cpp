/*
 * Shows a document widget displaced by a bounds origin. Changing the flip, the document or the
 * origin ends in applyOffset, which turns the origin into the child offset of the clip's
 * LayoutView; the geometry queries combine the same origin with the LayoutViews' frames.
 */
#include "platform/layout/ClippingView.h"

#include "platform/layout/LayoutView.h"

#include <algorithm>

ClippingView::ClippingView(QWidget* parent)
    : QWidget(parent) {
    // The const methods dereference what find returns without a test, so the layout data must
    // exist from construction on.
    LayoutView::of(this);
}

ClippingView::~ClippingView() = default;

bool ClippingView::isFlipped() const {
    return LayoutView::find(this)->isFlipped();
}

void ClippingView::setFlipped(bool flipped) {
    LayoutView::of(this)->setFlipped(flipped);
    applyOffset();
}

void ClippingView::setDocumentView(QWidget* view) {
    if (view == document_)
        return;
    // A document that has meanwhile moved to another parent is left there.
    if (document_ && document_->parentWidget() == this)
        document_->setParent(nullptr);
    document_ = view;
    if (view) {
        if (view->parentWidget() != this)
            view->setParent(this);
        // Qt hides a widget when its parent changes.
        view->show();
        LayoutView::of(view);
    }
    applyOffset();
}

QRectF ClippingView::bounds() const {
    return QRectF(origin_, LayoutView::find(this)->frame().size());
}

void ClippingView::scrollToPoint(QPointF origin) {
    origin_ = origin;
    applyOffset();
}

QRectF ClippingView::documentRect() const {
    return document_ ? LayoutView::of(document_)->frameInYUp() : QRectF();
}

QPointF ClippingView::constrainedOrigin(QPointF proposed) const {
    const QRectF document = documentRect();
    const QSizeF size = LayoutView::find(this)->frame().size();
    // std::clamp needs ordered bounds, hence the inner max. A document from 0 to 300 in a clip 100
    // wide allows 0 to 200, so 250 becomes 200; in a clip 400 wide only 0 is left.
    const double x =
        std::clamp(proposed.x(), document.left(), std::max(document.left(), document.right() - size.width()));
    const double y =
        std::clamp(proposed.y(), document.top(), std::max(document.top(), document.bottom() - size.height()));
    return QPointF(x, y);
}

QRectF ClippingView::documentVisibleRect() const {
    const QRectF document = documentRect();
    const QRectF visible = bounds().translated(-document.topLeft());
    return visible.intersected(QRectF(QPointF(0, 0), document.size()));
}

void ClippingView::applyOffset() {
    // The children are shown displaced by the origin; an unflipped clip counts y up, so a larger y
    // shows a part of the document nearer its top.
    const QPointF offset = isFlipped() ? origin_ : QPointF(origin_.x(), -origin_.y());
    LayoutView::of(this)->setChildOffset(offset);
}
