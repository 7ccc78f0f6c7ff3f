#pragma once

#include "toolkit/SubjectLayoutDirective.h"

#include "platform/layout/LayoutPriority.h"

// subject.subjectDirection = object.objectDirection × 1 + inset, at
// `priority`; also gathers the constraints of subject and object (first).
class RelationshipLayoutDirective : public SubjectLayoutDirective {
public:
    RelationshipLayoutDirective(const LayoutDirective& subject, const LayoutDirective& object, double inset,
                                SmartLayoutDirectionsType subjectDirection,
                                SmartLayoutDirectionsType objectDirection, LayoutPriority priority)
        : SubjectLayoutDirective(subject)
        , object(object.clone())
        , inset(inset)
        , subjectDirection(subjectDirection)
        , objectDirection(objectDirection)
        , priority(priority) {}

    std::vector<LayoutConstraintPtr> createConstraints(QWidget& containerView) const override;
    // The items' common target when they share one, else the container.
    QWidget& constraintsTarget(QWidget& containerView) const override;
    LayoutDirectivePointer clone() const override {
        return std::make_shared<RelationshipLayoutDirective>(*this);
    }

    LayoutDirectivePointer object;
    double inset = 0;
    SmartLayoutDirectionsType subjectDirection;
    SmartLayoutDirectionsType objectDirection;
    LayoutPriority priority = LayoutPriorityDefaultHigh;
};
