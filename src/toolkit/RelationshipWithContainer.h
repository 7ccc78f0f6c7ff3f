#pragma once

#include "toolkit/LayoutDirective.h"

#include "platform/layout/LayoutPriority.h"

// subject.subjectDirection = container.containerDirection × 1 + inset, at
// `priority`, the container being the view passed in; also gathers the
// subject's own constraints (first).
class RelationshipWithContainer : public LayoutDirective {
public:
    RelationshipWithContainer(const LayoutDirective& subject, double inset,
                              SmartLayoutDirectionsType subjectDirection,
                              SmartLayoutDirectionsType containerDirection, LayoutPriority priority)
        : subject(subject.clone())
        , inset(inset)
        , subjectDirection(subjectDirection)
        , containerDirection(containerDirection)
        , priority(priority) {}

    std::vector<LayoutConstraintPtr> createConstraints(QWidget& containerView) const override;
    LayoutItem subjectItem(QWidget& containerView) const override {
        return subject->subjectItem(containerView);
    }
    QWidget& constraintsTarget(QWidget& containerView) const override {
        return subjectItem(containerView).constraintTarget();
    }
    LayoutDirectivePointer clone() const override {
        return std::make_shared<RelationshipWithContainer>(*this);
    }

    LayoutDirectivePointer subject;
    double inset = 0;
    SmartLayoutDirectionsType subjectDirection;
    SmartLayoutDirectionsType containerDirection;
    LayoutPriority priority = LayoutPriorityDefaultHigh;
};
