/*
 * Stacks items vertically within a resolved container and ties the ends and sides of the stack to
 * it. All constraints are made against the resolved container, not the view passed in. Priorities
 * are lowered on chosen edges so that a stack of fixed size can fit a container of another size.
 */
#include "toolkit/VerticalFlowDirective.h"

#include "toolkit/FlowDirectiveSupport.h"

using D = SmartLayoutDirectionsType;
using S = FlowDirectiveSupport;

std::vector<LayoutConstraintPtr> VerticalFlowDirective::createConstraints(QWidget& containerView) const {
    QWidget& c =
        S::resolveContainer(*containerResolver, containerView, "verticalFlow requires a view container: ");
    S::hug(items, flexibleIndices, c, LayoutOrientation::vertical);
    // Must come before front() and back(), which are undefined on an empty list.
    S::requireItems(items);
    const LayoutDirective& first = *items.front();
    const LayoutDirective& last = *items.back();
    // Two 20-point items with spacing 5 and inset 10 need 65 points; in a container 100 high both
    // end pins cannot hold, so one may yield. A flexible item would take up the slack instead.
    const bool rigid = flexibleIndices.empty();
    S::Constraints result;

    S::relateToContainer(result, c, first, inset, D::top,
                         S::lowIf(rigid && rigidItemsPinning == VerticalPinning::lowPriorityOnTopAnchor));
    S::chain(result, c, items, spacing, D::top, D::bottom);
    // Offsets are added to the container's edge, so an inset of 10 at the bottom or right is
    // passed as -10.
    S::relateToContainer(result, c, last, -inset, D::bottom,
                         S::lowIf(rigid && rigidItemsPinning == VerticalPinning::lowPriorityOnBottomAnchor));
    S::minimumSizes(result, c, items, minHeights, LayoutAttribute::height);

    const LayoutPriority left = S::lowIf(horizontalPinning == RigidItemsPinning::lowPriorityOnLeftAnchor);
    const LayoutPriority right = S::lowIf(horizontalPinning == RigidItemsPinning::lowPriorityOnRightAnchor);
    switch (horizontalAlign) {
    case HorizontalAlignment::left:
        // Every item is tied to the left edge, but only the last to the right; the right case
        // mirrors this with the first item.
        for (const LayoutDirectivePointer& item : items)
            S::relateToContainer(result, c, *item, horizontalLeftInset, D::left, left);
        S::relateToContainer(result, c, last, -horizontalRightInset, D::right, right);
        break;
    case HorizontalAlignment::right:
        for (const LayoutDirectivePointer& item : items)
            S::relateToContainer(result, c, *item, -horizontalRightInset, D::right, right);
        S::relateToContainer(result, c, first, horizontalLeftInset, D::left, left);
        break;
    case HorizontalAlignment::centerX:
        // The first item holds the left edge and the last the right, while the shared centre line
        // joins the rest to the first.
        S::relateToContainer(result, c, first, horizontalLeftInset, D::left, left);
        S::relateToContainer(result, c, last, -horizontalRightInset, D::right, right);
        S::alignToFirst(result, c, items, D::centerX);
        break;
    }
    return result;
}
