/*
 * Turns a list of items into constraints that stack them vertically, each tied to its neighbours
 * and none to a container. Subject and target are those of the first item, which is also the
 * reference for alignment.
 */
#include "toolkit/VerticalFlowChainDirective.h"

#include "toolkit/FlowDirectiveSupport.h"

using D = SmartLayoutDirectionsType;

std::vector<LayoutConstraintPtr> VerticalFlowChainDirective::createConstraints(QWidget& containerView) const {
    // This changes the items' views directly rather than adding to the result, and it runs before
    // the check for an empty list.
    FlowDirectiveSupport::hug(items, flexibleIndices, containerView, LayoutOrientation::vertical);
    FlowDirectiveSupport::requireItems(items);
    FlowDirectiveSupport::Constraints result;
    FlowDirectiveSupport::chain(result, containerView, items, spacing, D::top, D::bottom);
    FlowDirectiveSupport::minimumSizes(result, containerView, items, minHeights, LayoutAttribute::height);
    // Anything other than left or right falls to centring.
    const D across = horizontalAlign == HorizontalAlignment::left    ? D::left
                     : horizontalAlign == HorizontalAlignment::right ? D::right
                                                                     : D::centerX;
    FlowDirectiveSupport::alignToFirst(result, containerView, items, across);
    return result;
}

LayoutItem VerticalFlowChainDirective::subjectItem(QWidget& containerView) const {
    // Guards the front() call below, which is undefined on an empty list.
    FlowDirectiveSupport::requireItems(items);
    return items.front()->subjectItem(containerView);
}

QWidget& VerticalFlowChainDirective::constraintsTarget(QWidget& containerView) const {
    FlowDirectiveSupport::requireItems(items);
    return items.front()->constraintsTarget(containerView);
}
