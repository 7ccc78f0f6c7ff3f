/*
 * Builds a free-standing row: gaps between neighbours, minimum widths and cross-axis alignment go
 * into one list, while hugging is set on the items directly. Callers that constrain the chain as a
 * whole reach its first item through subjectItem() and constraintsTarget().
 */
#include "toolkit/HorizontalFlowChainDirective.h"

#include "toolkit/FlowDirectiveSupport.h"

using D = SmartLayoutDirectionsType;

std::vector<LayoutConstraintPtr>
HorizontalFlowChainDirective::createConstraints(QWidget& containerView) const {
    FlowDirectiveSupport::hug(items, flexibleIndices, containerView, LayoutOrientation::horizontal);
    FlowDirectiveSupport::requireItems(items);
    FlowDirectiveSupport::Constraints result;
    FlowDirectiveSupport::chain(result, containerView, items, spacing, D::left, D::right);
    FlowDirectiveSupport::minimumSizes(result, containerView, items, minWidths, LayoutAttribute::width);
    // Baseline is the starting value, so its case below has nothing to assign.
    D across = D::baseline;
    switch (verticalAlign) {
    case VerticalAlignment::top:
        across = D::top;
        break;
    case VerticalAlignment::bottom:
        across = D::bottom;
        break;
    case VerticalAlignment::centerY:
        across = D::centerY;
        break;
    case VerticalAlignment::baseline:
        break;
    }
    FlowDirectiveSupport::alignToFirst(result, containerView, items, across);
    return result;
}

LayoutItem HorizontalFlowChainDirective::subjectItem(QWidget& containerView) const {
    // Calling front() on an empty list is undefined, so the check must come first.
    FlowDirectiveSupport::requireItems(items);
    return items.front()->subjectItem(containerView);
}

QWidget& HorizontalFlowChainDirective::constraintsTarget(QWidget& containerView) const {
    FlowDirectiveSupport::requireItems(items);
    return items.front()->constraintsTarget(containerView);
}
