#pragma once

#include "platform/layout/ConstraintItem.h"

#include <QRectF>

#include <memory>
#include <string>

// A rectangle in a view's layout that is not a view: constraints place it like a view, and other
// items are placed relative to it. A guide has no intrinsic size and never draws. Add it to a view
// with LayoutView::addLayoutGuide; its frame is in the owning view's coordinates.
class LayoutGuide : public ConstraintItem, public std::enable_shared_from_this<LayoutGuide> {
public:
    static std::shared_ptr<LayoutGuide> create(std::string identifier = {});
    ~LayoutGuide() override;

    const std::string& identifier() const { return identifier_; }
    void setIdentifier(std::string identifier) { identifier_ = std::move(identifier); }

    // The view the guide was added to; nullptr while it belongs to none.
    LayoutView* owningView() const { return owningView_; }

    QRectF frame() const override { return frame_; }
    // The frame in the owning view's y-up coordinates (unless the owner is flipped).
    QRectF frameInYUp() const;

    // Whether the guide's frame is not fixed by its constraints (see LayoutView::hasAmbiguousLayout).
    bool hasAmbiguousLayout() const;

    QWidget* view() const override { return nullptr; }
    LayoutGuide* guide() const override { return const_cast<LayoutGuide*>(this); }
    LayoutView* referenceView() const override { return owningView_; }
    LayoutView* hostView() const override { return owningView_; }
    std::string debugName() const override;

private:
    friend class LayoutView;
    friend class LayoutEngine;
    explicit LayoutGuide(std::string identifier);

    std::string identifier_;
    LayoutView* owningView_ = nullptr;
    QRectF frame_;
};
