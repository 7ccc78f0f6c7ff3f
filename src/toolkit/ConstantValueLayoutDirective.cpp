/*
 * Appends one constraint against a constant to those the subject creates for the same container.
 */
#include "toolkit/ConstantValueLayoutDirective.h"

std::vector<LayoutConstraintPtr>
ConstantValueLayoutDirective::createConstraints(QWidget& containerView) const {
    std::vector<LayoutConstraintPtr> result = subject->createConstraints(containerView);
    LayoutConstraintPtr constraint = LayoutConstraint::create(
        subject->subjectItem(containerView).constraintItem(), attribute, relatedBy, value);
    constraint->setPriority(priority);
    // The local pointer may be empty after the move, so the priority is set before it.
    result.push_back(std::move(constraint));
    return result;
}
