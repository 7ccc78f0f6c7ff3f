/*
 * Creates a single constraint between two items, with the same attribute on both sides, and leaves
 * out any constraints the two directives would create themselves.
 */
#include "toolkit/RelativeValueLayoutDirective.h"

std::vector<LayoutConstraintPtr>
RelativeValueLayoutDirective::createConstraints(QWidget& containerView) const {
    return {LayoutConstraint::create(subject->subjectItem(containerView).constraintItem(), attribute,
                                     relatedBy, object->subjectItem(containerView).constraintItem(),
                                     attribute, 1.0, 0.0)};
}
