#pragma once

#include "toolkit/LayoutDirective.h"
#include "toolkit/VerticalAlignment.h"

#include <map>
#include <set>

// Items left to right, `spacing` apart, aligned with the first across the
// axis; tied only to one another, not to a container. The inset fields are
// carried and not read.
class HorizontalFlowChainDirective : public LayoutDirective {
public:
    HorizontalFlowChainDirective(LayoutDirectiveList items, std::set<int> flexibleIndices,
                                 std::map<int, double> minWidths, double spacing,
                                 VerticalAlignment verticalAlign, double verticalTopInset,
                                 double verticalBottomInset)
        : items(std::move(items))
        , flexibleIndices(std::move(flexibleIndices))
        , minWidths(std::move(minWidths))
        , spacing(spacing)
        , verticalAlign(verticalAlign)
        , verticalTopInset(verticalTopInset)
        , verticalBottomInset(verticalBottomInset) {}

    // Also sets the items' horizontal hugging (250 flexible, 750 others).
    std::vector<LayoutConstraintPtr> createConstraints(QWidget& containerView) const override;
    // The first item's; an empty chain stops the program.
    LayoutItem subjectItem(QWidget& containerView) const override;
    QWidget& constraintsTarget(QWidget& containerView) const override;
    LayoutDirectivePointer clone() const override {
        return std::make_shared<HorizontalFlowChainDirective>(*this);
    }

    const LayoutDirectiveList items;
    const std::set<int> flexibleIndices;
    const std::map<int, double> minWidths;
    const double spacing;
    const VerticalAlignment verticalAlign;
    const double verticalTopInset;
    const double verticalBottomInset;
};
