/*
 * Lays a row of items inside a resolved container. Along the axis the constraints run from the
 * container's left edge through the items to its right edge; across it, the alignment decides
 * which items are tied to the top and bottom. The two pinning options only weaken selected
 * container edges, so that the row can give way there instead of conflicting.
 */
#include "toolkit/HorizontalFlowDirective.h"

#include "toolkit/FlowDirectiveSupport.h"

using D = SmartLayoutDirectionsType;
using S = FlowDirectiveSupport;

std::vector<LayoutConstraintPtr> HorizontalFlowDirective::createConstraints(QWidget& containerView) const {
    QWidget& c =
        S::resolveContainer(*containerResolver, containerView, "horizontalFlow requires a view container: ");
    S::hug(items, flexibleIndices, c, LayoutOrientation::horizontal);
    S::requireItems(items);
    // Taken after requireItems(), since front() and back() need a non-empty list. With a single
    // item both refer to it, and it is tied to both ends.
    const LayoutDirective& first = *items.front();
    const LayoutDirective& last = *items.back();
    // One flexible index is enough to switch off the rigid pinning: with {1} neither end is
    // lowered, whatever rigidItemsPinning says.
    const bool rigid = flexibleIndices.empty();
    S::Constraints result;

    S::relateToContainer(result, c, first, inset, D::left,
                         S::lowIf(rigid && rigidItemsPinning == RigidItemsPinning::lowPriorityOnLeftAnchor));
    S::chain(result, c, items, spacing, D::left, D::right);
    // Negated because the offset is added to the right edge: an inset of 16 becomes -16, which
    // points inwards.
    S::relateToContainer(result, c, last, -inset, D::right,
                         S::lowIf(rigid && rigidItemsPinning == RigidItemsPinning::lowPriorityOnRightAnchor));
    S::minimumSizes(result, c, items, minWidths, LayoutAttribute::width);

    const LayoutPriority top = S::lowIf(verticalPinning == VerticalPinning::lowPriorityOnTopAnchor);
    const LayoutPriority bottom = S::lowIf(verticalPinning == VerticalPinning::lowPriorityOnBottomAnchor);
    switch (verticalAlign) {
    case VerticalAlignment::top:
        for (const LayoutDirectivePointer& item : items)
            S::relateToContainer(result, c, *item, verticalTopInset, D::top, top);
        // Only the last item is tied to the bottom; the others are tied to the container by their
        // tops alone.
        S::relateToContainer(result, c, last, -verticalBottomInset, D::bottom, bottom);
        break;
    case VerticalAlignment::bottom:
        for (const LayoutDirectivePointer& item : items)
            S::relateToContainer(result, c, *item, -verticalBottomInset, D::bottom, bottom);
        S::relateToContainer(result, c, first, verticalTopInset, D::top, top);
        break;
    case VerticalAlignment::centerY:
        // The first item's edges get 750 and the others' 250, so when heights differ the others'
        // edges yield before the first's.
        S::relateToContainer(result, c, first, verticalTopInset, D::top, LayoutPriorityDefaultHigh);
        S::relateToContainer(result, c, first, -verticalBottomInset, D::bottom, LayoutPriorityDefaultHigh);
        for (size_t i = 1; i < items.size(); ++i) {
            S::relateToContainer(result, c, *items[i], verticalTopInset, D::top, LayoutPriorityDefaultLow);
            S::relateToContainer(result, c, *items[i], -verticalBottomInset, D::bottom,
                                 LayoutPriorityDefaultLow);
        }
        S::alignToFirst(result, c, items, D::centerY);
        break;
    case VerticalAlignment::baseline:
        S::relateToContainer(result, c, first, verticalTopInset, D::top, top);
        S::relateToContainer(result, c, last, -verticalBottomInset, D::bottom, bottom);
        S::alignToFirst(result, c, items, D::baseline);
        break;
    }
    return result;
}
