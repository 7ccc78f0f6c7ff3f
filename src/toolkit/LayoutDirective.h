#pragma once

#include "toolkit/LayoutItem.h"
#include "toolkit/SmartLayoutDirectionsType.h"

#include "platform/layout/LayoutConstraint.h"

#include <memory>
#include <vector>

class LayoutDirective;
class RelationshipLayoutDirective;
class QWidget;

using LayoutDirectivePointer = std::shared_ptr<const LayoutDirective>;
using LayoutDirectiveList = std::vector<LayoutDirectivePointer>;

// A layout relation stated between items that are found when the layout is
// made rather than held by reference. Given a container view, a directive
// names its subject item, creates its constraints (inactive; the caller
// installs them) and names the view on which they belong.
//
// Directives are immutable values; composite directives hold copies of their
// parts behind shared pointers, and a list (LayoutDirectiveList, made by
// LayoutDirectiveBuilder::build from directives and lists) holds copies too.
class LayoutDirective {
public:
    virtual ~LayoutDirective() = default;

    virtual std::vector<LayoutConstraintPtr> createConstraints(QWidget& containerView) const = 0;
    virtual LayoutItem subjectItem(QWidget& containerView) const = 0;
    virtual QWidget& constraintsTarget(QWidget& containerView) const = 0;

    // A one-element list holding a copy of this directive.
    LayoutDirectiveList asLayoutDirective() const { return {clone()}; }
    virtual LayoutDirectivePointer clone() const = 0;

    // Relationships with this directive as subject, priority 750:
    // subject.subjectDirection = object.objectDirection + inset.
    RelationshipLayoutDirective related(const LayoutDirective& object, double inset,
                                        SmartLayoutDirectionsType subjectDirection,
                                        SmartLayoutDirectionsType objectDirection) const;
    // top = object.bottom + spacing; left = object.right + spacing.
    RelationshipLayoutDirective below(const LayoutDirective& object, double spacing) const;
    RelationshipLayoutDirective after(const LayoutDirective& object, double spacing) const;
    // The same edge (centre, baseline) on both sides.
    RelationshipLayoutDirective sameTop(const LayoutDirective& object, double inset = 0) const;
    RelationshipLayoutDirective sameBottom(const LayoutDirective& object, double inset = 0) const;
    RelationshipLayoutDirective sameLeft(const LayoutDirective& object, double inset = 0) const;
    RelationshipLayoutDirective sameRight(const LayoutDirective& object, double inset = 0) const;
    RelationshipLayoutDirective sameCenterX(const LayoutDirective& object, double inset = 0) const;
    RelationshipLayoutDirective sameCenterY(const LayoutDirective& object, double inset = 0) const;
    RelationshipLayoutDirective sameBaseline(const LayoutDirective& object, double inset = 0) const;
};

// Asks each directive for its constraints in the container and installs them
// on the view the directive names as target; answers them in order.
std::vector<LayoutConstraintPtr> applyLayoutDirectives(QWidget& containerView,
                                                       const LayoutDirectiveList& directives);

// The attribute of a direction's edge; the relational directions (below,
// above, before, after) stop the program with "not supported".
LayoutAttribute asNSLayoutConstraintAttribute(SmartLayoutDirectionsType direction);
// The direction's case name ("top", "centerX", …).
const char* smartLayoutDirectionName(SmartLayoutDirectionsType direction);
