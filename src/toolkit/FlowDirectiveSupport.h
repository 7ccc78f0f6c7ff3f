#pragma once

#include "toolkit/LayoutDirective.h"
#include "toolkit/ViewResolver.h"

#include "platform/layout/LayoutOrientation.h"
#include "platform/layout/LayoutPriority.h"

#include <map>
#include <set>
#include <string>
#include <vector>

// The steps the four flow directives share. Each relation is made through a
// directive of the recipe language and appends that directive's constraints.
class FlowDirectiveSupport {
public:
    using Constraints = std::vector<LayoutConstraintPtr>;

    // Hugging 250 for flexible items, 750 for the others, on every item that is a view.
    static void hug(const LayoutDirectiveList& items, const std::set<int>& flexibleIndices,
                    QWidget& container, LayoutOrientation orientation);
    // Stops the program for an empty list.
    static void requireItems(const LayoutDirectiveList& items);
    // The flow's container: the resolved view; anything else stops with `message` and the description.
    static QWidget& resolveContainer(const ViewResolver& resolver, QWidget& containerView,
                                     const std::string& message);

    // subject.subjectDirection = object.objectDirection + inset.
    static void relate(Constraints& out, QWidget& container, const LayoutDirective& subject,
                       const LayoutDirective& object, double inset,
                       SmartLayoutDirectionsType subjectDirection, SmartLayoutDirectionsType objectDirection,
                       LayoutPriority priority);
    // subject.direction = container.direction + inset.
    static void relateToContainer(Constraints& out, QWidget& container, const LayoutDirective& subject,
                                  double inset, SmartLayoutDirectionsType direction, LayoutPriority priority);
    // items[index].attribute >= value at 750; an index outside the items stops the program.
    static void minimumSizes(Constraints& out, QWidget& container, const LayoutDirectiveList& items,
                             const std::map<int, double>& minimums, LayoutAttribute attribute);
    // items[i].direction = first.direction for i >= 1, at 750.
    static void alignToFirst(Constraints& out, QWidget& container, const LayoutDirectiveList& items,
                             SmartLayoutDirectionsType direction);
    // items[i].leading = items[i-1].trailing + spacing for i >= 1, at 750.
    static void chain(Constraints& out, QWidget& container, const LayoutDirectiveList& items, double spacing,
                      SmartLayoutDirectionsType leading, SmartLayoutDirectionsType trailing);

    static LayoutPriority lowIf(bool low) {
        return low ? LayoutPriorityDefaultLow : LayoutPriorityDefaultHigh;
    }
};
