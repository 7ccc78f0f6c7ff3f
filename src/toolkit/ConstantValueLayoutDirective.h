/*
 * Holds an attribute, a relation, a number and a priority until constraints are asked for, then
 * makes a new constraint from them on each call.
 */
#pragma once

#include "toolkit/SubjectLayoutDirective.h"

#include "platform/layout/LayoutPriority.h"
#include "platform/layout/LayoutRelation.h"

// subject.attribute relatedBy value (a constraint on the subject alone), at
// `priority`; also gathers the subject's own constraints (first).
class ConstantValueLayoutDirective : public SubjectLayoutDirective {
public:
    ConstantValueLayoutDirective(const LayoutDirective& subject, LayoutAttribute attribute,
                                 LayoutRelation relatedBy, double value, LayoutPriority priority)
        : SubjectLayoutDirective(subject)
        , attribute(attribute)
        , relatedBy(relatedBy)
        , value(value)
        , priority(priority) {}

    std::vector<LayoutConstraintPtr> createConstraints(QWidget& containerView) const override;
    LayoutDirectivePointer clone() const override {
        // The copy takes the field values of this moment; later changes to this directive's own
        // fields do not reach it.
        return std::make_shared<ConstantValueLayoutDirective>(*this);
    }

    LayoutAttribute attribute;
    LayoutRelation relatedBy;
    double value = 0;
    // The constructor above sets this field, so the default does not show in directives made
    // through it.
    LayoutPriority priority = LayoutPriorityRequired;
};
