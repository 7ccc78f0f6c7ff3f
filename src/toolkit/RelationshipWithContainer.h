/*
 * Describes a relation between a subject and whichever container is passed in later. It stores no
 * container, so one directive can create constraints for different views.
 */
#pragma once

#include "toolkit/SubjectLayoutDirective.h"

#include "platform/layout/LayoutPriority.h"

// subject.subjectDirection = container.containerDirection × 1 + inset, at
// `priority`, the container being the view passed in; also gathers the
// subject's own constraints (first).
class RelationshipWithContainer : public SubjectLayoutDirective {
public:
    // The subject is taken by reference and handed to the base class; the two directions are
    // separate, so one edge may be tied to a different edge of the container.
    RelationshipWithContainer(const LayoutDirective& subject, double inset,
                              SmartLayoutDirectionsType subjectDirection,
                              SmartLayoutDirectionsType containerDirection, LayoutPriority priority)
        : SubjectLayoutDirective(subject)
        , inset(inset)
        , subjectDirection(subjectDirection)
        , containerDirection(containerDirection)
        , priority(priority) {}

    std::vector<LayoutConstraintPtr> createConstraints(QWidget& containerView) const override;
    // Copies through the implicit copy constructor, so new fields are carried along. A subclass
    // needs its own override, or its clones lose the derived part.
    LayoutDirectivePointer clone() const override {
        return std::make_shared<RelationshipWithContainer>(*this);
    }

    double inset = 0;
    SmartLayoutDirectionsType subjectDirection;
    SmartLayoutDirectionsType containerDirection;
    LayoutPriority priority = LayoutPriorityDefaultHigh;
};
