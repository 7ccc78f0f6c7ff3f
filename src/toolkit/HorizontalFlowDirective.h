#pragma once

#include "toolkit/LayoutDirective.h"
#include "toolkit/RigidItemsPinning.h"
#include "toolkit/VerticalAlignment.h"
#include "toolkit/VerticalPinning.h"
#include "toolkit/ViewResolver.h"

#include <map>
#include <set>

// Items left to right inside the container a resolver designates: the first
// `inset` from its left, the last `inset` from its right, `spacing` between
// them, and across the axis by the alignment within the top and bottom
// insets. When no item is flexible, `rigidItemsPinning` lets one end yield
// (250); `verticalPinning` lets one side yield (not for centerY).
class HorizontalFlowDirective : public LayoutDirective {
public:
    HorizontalFlowDirective(const ViewResolver& containerResolver, LayoutDirectiveList items,
                            std::set<int> flexibleIndices, std::map<int, double> minWidths, double spacing,
                            double inset, VerticalAlignment verticalAlign, double verticalTopInset,
                            double verticalBottomInset, RigidItemsPinning rigidItemsPinning,
                            VerticalPinning verticalPinning)
        : containerResolver(std::static_pointer_cast<const ViewResolver>(containerResolver.clone()))
        , items(std::move(items))
        , flexibleIndices(std::move(flexibleIndices))
        , minWidths(std::move(minWidths))
        , spacing(spacing)
        , inset(inset)
        , verticalAlign(verticalAlign)
        , verticalTopInset(verticalTopInset)
        , verticalBottomInset(verticalBottomInset)
        , rigidItemsPinning(rigidItemsPinning)
        , verticalPinning(verticalPinning) {}

    // In the resolved container (which must be a view: else the program stops
    // with "horizontalFlow requires a view container: "); also sets the items'
    // horizontal hugging (250 flexible, 750 others).
    std::vector<LayoutConstraintPtr> createConstraints(QWidget& containerView) const override;
    LayoutItem subjectItem(QWidget& containerView) const override {
        return containerResolver->subjectItem(containerView);
    }
    QWidget& constraintsTarget(QWidget& containerView) const override {
        return containerResolver->constraintsTarget(containerView);
    }
    LayoutDirectivePointer clone() const override { return std::make_shared<HorizontalFlowDirective>(*this); }

    const std::shared_ptr<const ViewResolver> containerResolver;
    const LayoutDirectiveList items;
    const std::set<int> flexibleIndices;
    const std::map<int, double> minWidths;
    const double spacing;
    const double inset;
    const VerticalAlignment verticalAlign;
    const double verticalTopInset;
    const double verticalBottomInset;
    const RigidItemsPinning rigidItemsPinning;
    const VerticalPinning verticalPinning;
};
