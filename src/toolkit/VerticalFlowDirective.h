#pragma once

#include "toolkit/HorizontalAlignment.h"
#include "toolkit/LayoutDirective.h"
#include "toolkit/RigidItemsPinning.h"
#include "toolkit/VerticalPinning.h"
#include "toolkit/ViewResolver.h"

#include <map>
#include <set>

// Items one below another inside the container a resolver designates: the
// first `inset` below its top, the last `inset` above its bottom, `spacing`
// between them, and across the axis by the alignment within the left and
// right insets. When no item is flexible, `rigidItemsPinning` lets one end
// yield (250); `horizontalPinning` lets one side yield.
class VerticalFlowDirective : public LayoutDirective {
public:
    VerticalFlowDirective(const ViewResolver& containerResolver, LayoutDirectiveList items,
                          std::set<int> flexibleIndices, std::map<int, double> minHeights, double spacing,
                          double inset, HorizontalAlignment horizontalAlign, double horizontalLeftInset,
                          double horizontalRightInset, VerticalPinning rigidItemsPinning,
                          RigidItemsPinning horizontalPinning)
        : containerResolver(std::static_pointer_cast<const ViewResolver>(containerResolver.clone()))
        , items(std::move(items))
        , flexibleIndices(std::move(flexibleIndices))
        , minHeights(std::move(minHeights))
        , spacing(spacing)
        , inset(inset)
        , horizontalAlign(horizontalAlign)
        , horizontalLeftInset(horizontalLeftInset)
        , horizontalRightInset(horizontalRightInset)
        , rigidItemsPinning(rigidItemsPinning)
        , horizontalPinning(horizontalPinning) {}

    // In the resolved container (which must be a view: else the program stops
    // with "verticalFlow requires a view container: "); also sets the items'
    // vertical hugging (250 flexible, 750 others).
    std::vector<LayoutConstraintPtr> createConstraints(QWidget& containerView) const override;
    LayoutItem subjectItem(QWidget& containerView) const override {
        return containerResolver->subjectItem(containerView);
    }
    QWidget& constraintsTarget(QWidget& containerView) const override {
        return containerResolver->constraintsTarget(containerView);
    }
    LayoutDirectivePointer clone() const override { return std::make_shared<VerticalFlowDirective>(*this); }

    const std::shared_ptr<const ViewResolver> containerResolver;
    const LayoutDirectiveList items;
    const std::set<int> flexibleIndices;
    const std::map<int, double> minHeights;
    const double spacing;
    const double inset;
    const HorizontalAlignment horizontalAlign;
    const double horizontalLeftInset;
    const double horizontalRightInset;
    const VerticalPinning rigidItemsPinning;
    const RigidItemsPinning horizontalPinning;
};
