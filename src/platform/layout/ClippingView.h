#pragma once

#include <QPointF>
#include <QPointer>
#include <QRectF>
#include <QWidget>

// The view of a scroll view that shows a part of its document view. Scrolling moves the clip's
// bounds origin: the document keeps its frame (in the clip's coordinates) and is shown displaced by
// the origin. In an unflipped clip the origin's y counts up from the document's bottom edge, in a
// flipped one down from its top edge (a subclass or caller sets flipped; the clip answers its
// flippedness through its LayoutView).
class ClippingView : public QWidget {
    Q_OBJECT
public:
    explicit ClippingView(QWidget* parent = nullptr);
    ~ClippingView() override;

    bool isFlipped() const;
    void setFlipped(bool flipped);

    // The document view: a subview; replacing one deletes nothing (the old one is reparented to none
    // and handed to the caller's care).
    QWidget* documentView() const { return document_; }
    void setDocumentView(QWidget* view);

    // The visible rectangle in the clip's own (bounds) coordinates, y-up unless flipped.
    QPointF boundsOrigin() const { return origin_; }
    QRectF bounds() const;
    // Scrolls: the visible rectangle's origin becomes the point, as given (use constrainedOrigin to
    // keep it inside the document).
    void scrollToPoint(QPointF origin);
    void setBoundsOrigin(QPointF origin) { scrollToPoint(origin); }
    // The origin nearest to the proposed one that keeps the visible rectangle inside the document
    // (or at the document's start when the document is smaller).
    QPointF constrainedOrigin(QPointF proposed) const;

    // The document's frame in the clip's coordinates (y-up unless flipped).
    QRectF documentRect() const;
    // The part of the document that is visible, in the document's coordinates (y-up unless the clip
    // is flipped).
    QRectF documentVisibleRect() const;

private:
    void applyOffset();

    QPointer<QWidget> document_;
    QPointF origin_;
};
