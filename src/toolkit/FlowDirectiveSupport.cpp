/*
 * Turns the common steps of a flow layout into constraints. The relation helpers build a
 * short-lived directive, ask it for constraints against the container and append them to the
 * caller's list, so results add up in call order. Hugging differs: it is set directly on the views
 * and adds nothing to that list.
 */
#include "toolkit/FlowDirectiveSupport.h"

#include "toolkit/ConstantValueLayoutDirective.h"
#include "toolkit/RelationshipLayoutDirective.h"
#include "toolkit/RelationshipWithContainer.h"

#include "platform/core/Log.h"
#include "platform/layout/LayoutView.h"

namespace {

void append(FlowDirectiveSupport::Constraints& out, FlowDirectiveSupport::Constraints more) {
    out.insert(out.end(), more.begin(), more.end());
}

} // namespace

// Lower hugging lets flexible items take up spare room first. With three views and flexible index
// 1 the priorities are 750, 250 and 750. A flexible index that matches no item is ignored.
void FlowDirectiveSupport::hug(const LayoutDirectiveList& items, const std::set<int>& flexibleIndices,
                               QWidget& container, LayoutOrientation orientation) {
    for (int i = 0; i < int(items.size()); ++i) {
        // An item that is not a view has no hugging to set, but it still counts in the numbering
        // of the flexible indices.
        const LayoutItem item = items[i]->subjectItem(container);
        if (!item.isView())
            continue;
        const LayoutPriority priority =
            flexibleIndices.contains(i) ? LayoutPriorityDefaultLow : LayoutPriorityDefaultHigh;
        LayoutView::of(item.view())->setContentHuggingPriority(priority, orientation);
    }
}

void FlowDirectiveSupport::requireItems(const LayoutDirectiveList& items) {
    if (items.empty())
        fatal("flow directive without items");
}

QWidget& FlowDirectiveSupport::resolveContainer(const ViewResolver& resolver, QWidget& containerView,
                                                const std::string& message) {
    const std::optional<LayoutItem> item = resolver.resolveItem(containerView);
    // Both checks must come before the dereference below: the resolver may find nothing, or find
    // an item that is not a view.
    if (!item || !item->isView())
        fatal(message + resolver.resolverDebugDescription());
    return *item->view();
}

void FlowDirectiveSupport::relate(Constraints& out, QWidget& container, const LayoutDirective& subject,
                                  const LayoutDirective& object, double inset,
                                  SmartLayoutDirectionsType subjectDirection,
                                  SmartLayoutDirectionsType objectDirection, LayoutPriority priority) {
    append(out,
           RelationshipLayoutDirective(subject, object, inset, subjectDirection, objectDirection, priority)
               .createConstraints(container));
}

// The same direction is used on both sides, so an edge is tied to the container's matching edge.
void FlowDirectiveSupport::relateToContainer(Constraints& out, QWidget& container,
                                             const LayoutDirective& subject, double inset,
                                             SmartLayoutDirectionsType direction, LayoutPriority priority) {
    append(out, RelationshipWithContainer(subject, inset, direction, direction, priority)
                    .createConstraints(container));
}

void FlowDirectiveSupport::minimumSizes(Constraints& out, QWidget& container,
                                        const LayoutDirectiveList& items,
                                        const std::map<int, double>& minimums, LayoutAttribute attribute) {
    for (const auto& [index, value] : minimums) {
        // Checked before the list is indexed: with three items the valid keys are 0 to 2, and 3 or
        // -1 stops the program.
        if (index < 0 || index >= int(items.size()))
            fatal("flow directive minimum size for an index outside its items");
        append(out, ConstantValueLayoutDirective(*items[index], attribute, LayoutRelation::greaterThanOrEqual,
                                                 value, LayoutPriorityDefaultHigh)
                        .createConstraints(container));
    }
}

void FlowDirectiveSupport::alignToFirst(Constraints& out, QWidget& container,
                                        const LayoutDirectiveList& items,
                                        SmartLayoutDirectionsType direction) {
    // Starts at 1 because the first item is the reference; with no items or just one the loop does
    // not run, so front() is not called on an empty list.
    for (size_t i = 1; i < items.size(); ++i)
        relate(out, container, *items[i], *items.front(), 0, direction, direction, LayoutPriorityDefaultHigh);
}

void FlowDirectiveSupport::chain(Constraints& out, QWidget& container, const LayoutDirectiveList& items,
                                 double spacing, SmartLayoutDirectionsType leading,
                                 SmartLayoutDirectionsType trailing) {
    // Each item is tied to its predecessor, giving one relation fewer than there are items. With
    // items A, B, C and spacing 8, B.leading = A.trailing + 8 and C.leading = B.trailing + 8; if A
    // ends at 100, B starts at 108.
    for (size_t i = 1; i < items.size(); ++i)
        relate(out, container, *items[i], *items[i - 1], spacing, leading, trailing,
               LayoutPriorityDefaultHigh);
}
