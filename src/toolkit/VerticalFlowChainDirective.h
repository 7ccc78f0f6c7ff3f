#pragma once

#include "toolkit/HorizontalAlignment.h"
#include "toolkit/LayoutDirective.h"

#include <map>
#include <set>

// Items one below another, `spacing` apart, aligned with the first across the
// axis; tied only to one another, not to a container. The inset fields are
// carried and not read.
class VerticalFlowChainDirective : public LayoutDirective {
public:
    VerticalFlowChainDirective(LayoutDirectiveList items, std::set<int> flexibleIndices,
                               std::map<int, double> minHeights, double spacing,
                               HorizontalAlignment horizontalAlign, double horizontalLeftInset,
                               double horizontalRightInset)
        : items(std::move(items))
        , flexibleIndices(std::move(flexibleIndices))
        , minHeights(std::move(minHeights))
        , spacing(spacing)
        , horizontalAlign(horizontalAlign)
        , horizontalLeftInset(horizontalLeftInset)
        , horizontalRightInset(horizontalRightInset) {}

    // Also sets the items' vertical hugging (250 flexible, 750 others).
    std::vector<LayoutConstraintPtr> createConstraints(QWidget& containerView) const override;
    // The first item's; an empty chain stops the program.
    LayoutItem subjectItem(QWidget& containerView) const override;
    QWidget& constraintsTarget(QWidget& containerView) const override;
    LayoutDirectivePointer clone() const override {
        return std::make_shared<VerticalFlowChainDirective>(*this);
    }

    const LayoutDirectiveList items;
    const std::set<int> flexibleIndices;
    const std::map<int, double> minHeights;
    const double spacing;
    const HorizontalAlignment horizontalAlign;
    const double horizontalLeftInset;
    const double horizontalRightInset;
};
