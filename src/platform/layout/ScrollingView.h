#pragma once

#include "platform/layout/ClippingView.h"

#include <QPointer>
#include <QWidget>

class QScrollBar;

// A view that shows a document larger than itself through its clip view (contentView), which fills
// the scroll view. The scrollers, when enabled, are overlays along the right and bottom edges shown
// while the document exceeds the clip; moving one scrolls the clip.
class ScrollingView : public QWidget {
    Q_OBJECT
public:
    explicit ScrollingView(QWidget* parent = nullptr);
    ~ScrollingView() override;

    // The clip view (made by the scroll view; replaceable, e.g. with a flipped subclass: the old one
    // is deleted and its document view moves to the new one).
    ClippingView* contentView() const { return clip_; }
    void setContentView(ClippingView* clip);

    QWidget* documentView() const;
    void setDocumentView(QWidget* view);

    bool hasVerticalScroller() const { return hasVertical_; }
    void setHasVerticalScroller(bool has);
    bool hasHorizontalScroller() const { return hasHorizontal_; }
    void setHasHorizontalScroller(bool has);
    QScrollBar* verticalScroller() const { return vertical_; }
    QScrollBar* horizontalScroller() const { return horizontal_; }

    // The visible part of the document in the document's coordinates.
    QRectF documentVisibleRect() const;
    // Scrolls the clip (see ClippingView::scrollToPoint).
    void scrollToPoint(QPointF origin);

private:
    void installClip();
    void syncScrollers();
    void scrollerMoved();

    QPointer<ClippingView> clip_;
    QScrollBar* vertical_ = nullptr;
    QScrollBar* horizontal_ = nullptr;
    bool hasVertical_ = false;
    bool hasHorizontal_ = false;
    bool syncing_ = false;
};
