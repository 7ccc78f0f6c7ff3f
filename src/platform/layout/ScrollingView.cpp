/*
 * Keeps a clip view and two optional scroll bars in step. The clip holds the scroll position; the
 * bars are rewritten from it by syncScrollers after a layout of the clip, a programmatic scroll or
 * a change of document or scroller settings. In the other direction, a bar's valueChanged reaches
 * scrollerMoved, which turns the bar values into an origin for the clip. Both directions share
 * syncing_, so that neither sets off the other.
 */
#include "platform/layout/ScrollingView.h"

#include "platform/layout/LayoutConstraint.h"
#include "platform/layout/LayoutView.h"

#include <QScrollBar>

#include <cmath>

ScrollingView::ScrollingView(QWidget* parent)
    : QWidget(parent) {
    LayoutView::of(this);
    clip_ = new ClippingView(this);
    installClip();
}

ScrollingView::~ScrollingView() = default;

void ScrollingView::installClip() {
    LayoutView* clipView = LayoutView::of(clip_);
    clipView->setTranslatesAutoresizingMaskIntoConstraints(false);
    // The clip's size decides the scroll ranges, so they are worked out again after its layout.
    clipView->onLayout = [this] { syncScrollers(); };
    std::vector<LayoutConstraintPtr> constraints;
    using A = LayoutAttribute;
    for (A attribute : {A::top, A::bottom, A::left, A::right}) {
        auto constraint =
            LayoutConstraint::create(clip_.data(), attribute, LayoutRelation::equal, this, attribute, 1, 0);
        constraint->setIdentifier("scroll-clip");
        constraints.push_back(std::move(constraint));
    }
    LayoutView::of(this)->setContainerLayout(std::move(constraints), {});
    // At the bottom of the stacking order the clip cannot cover the scrollers that overlay it.
    clip_->lower();
}

void ScrollingView::setContentView(ClippingView* clip) {
    // Passing the current clip again must stop here, as the code below would delete it.
    if (!clip || clip == clip_)
        return;
    QWidget* document = clip_ ? clip_->documentView() : nullptr;
    if (clip_) {
        // The document is taken out first: a QWidget deletes its children, so a document still
        // parented to the old clip would go with it.
        clip_->setDocumentView(nullptr);
        delete clip_.data();
    }
    clip_ = clip;
    if (clip->parentWidget() != this)
        clip->setParent(this);
    // QWidget::setParent hides the widget, so it has to be shown again.
    clip->show();
    installClip();
    if (document)
        clip->setDocumentView(document);
}

QWidget* ScrollingView::documentView() const {
    return clip_ ? clip_->documentView() : nullptr;
}

void ScrollingView::setDocumentView(QWidget* view) {
    if (clip_)
        clip_->setDocumentView(view);
    syncScrollers();
}

void ScrollingView::setHasVerticalScroller(bool has) {
    hasVertical_ = has;
    // The bar is made once and kept: switching it off only lets syncScrollers hide it, so
    // verticalScroller() stays valid.
    if (has && !vertical_) {
        vertical_ = new QScrollBar(Qt::Vertical, this);
        connect(vertical_, &QScrollBar::valueChanged, this, [this] { scrollerMoved(); });
    }
    syncScrollers();
}

void ScrollingView::setHasHorizontalScroller(bool has) {
    hasHorizontal_ = has;
    if (has && !horizontal_) {
        horizontal_ = new QScrollBar(Qt::Horizontal, this);
        connect(horizontal_, &QScrollBar::valueChanged, this, [this] { scrollerMoved(); });
    }
    syncScrollers();
}

QRectF ScrollingView::documentVisibleRect() const {
    return clip_ ? clip_->documentVisibleRect() : QRectF();
}

void ScrollingView::scrollToPoint(QPointF origin) {
    if (clip_)
        clip_->scrollToPoint(origin);
    syncScrollers();
}

void ScrollingView::syncScrollers() {
    if (!clip_ || syncing_)
        return;
    // setRange and setValue can emit valueChanged. Without the flag, scrollerMoved would write the
    // rounded value back and pull a clip at 10.4 to 10.
    syncing_ = true;
    const QRectF document = clip_->documentRect();
    const QRectF visible = clip_->bounds();
    const QSize size = this->size();
    // Scrollers are overlays along the right and bottom edges, shown while the document is larger.
    if (vertical_) {
        const double range = document.height() - visible.height();
        // A range above 0.5 rounds to at least 1, so a scroller that is shown has room to move.
        const bool show = hasVertical_ && range > 0.5;
        vertical_->setVisible(show);
        if (show) {
            const int extent = vertical_->sizeHint().width();
            vertical_->setGeometry(size.width() - extent, 0, extent, size.height());
            vertical_->setRange(0, int(std::lround(range)));
            vertical_->setPageStep(int(std::lround(visible.height())));
            // The value counts down from the document's top edge.
            const double fromTop =
                clip_->isFlipped() ? visible.y() - document.y() : document.bottom() - visible.bottom();
            // Unflipped, y grows upwards: with a document from 0 to 1000 and 200 visible, the
            // origin y = 800 gives 0 (the top) and y = 0 gives 800, the full range.
            vertical_->setValue(int(std::lround(fromTop)));
            vertical_->raise();
        }
    }
    if (horizontal_) {
        const double range = document.width() - visible.width();
        const bool show = hasHorizontal_ && range > 0.5;
        horizontal_->setVisible(show);
        if (show) {
            const int extent = horizontal_->sizeHint().height();
            horizontal_->setGeometry(0, size.height() - extent, size.width(), extent);
            horizontal_->setRange(0, int(std::lround(range)));
            horizontal_->setPageStep(int(std::lround(visible.width())));
            horizontal_->setValue(int(std::lround(visible.x() - document.x())));
            horizontal_->raise();
        }
    }
    syncing_ = false;
}

void ScrollingView::scrollerMoved() {
    if (!clip_ || syncing_)
        return;
    const QRectF document = clip_->documentRect();
    const QRectF visible = clip_->bounds();
    QPointF origin = visible.topLeft();
    // A hidden scroller may hold an old value, so its axis keeps the clip's origin. isHidden(),
    // unlike isVisible(), does not depend on the window being shown.
    if (horizontal_ && !horizontal_->isHidden())
        origin.setX(document.x() + horizontal_->value());
    if (vertical_ && !vertical_->isHidden()) {
        const double fromTop = vertical_->value();
        // Inverts the sum in syncScrollers: in an unflipped document from 0 to 1000 with 200
        // visible, the value 0 gives y = 800.
        origin.setY(clip_->isFlipped() ? document.y() + fromTop
                                       : document.bottom() - visible.height() - fromTop);
    }
    syncing_ = true;
    clip_->scrollToPoint(origin);
    syncing_ = false;
}
