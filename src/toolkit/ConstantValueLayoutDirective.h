#pragma once

#include "toolkit/LayoutDirective.h"

#include "platform/layout/LayoutPriority.h"
#include "platform/layout/LayoutRelation.h"

// subject.attribute relatedBy value (a constraint on the subject alone), at
// `priority`; also gathers the subject's own constraints (first).
class ConstantValueLayoutDirective : public LayoutDirective {
public:
    ConstantValueLayoutDirective(const LayoutDirective& subject, LayoutAttribute attribute,
                                 LayoutRelation relatedBy, double value, LayoutPriority priority)
        : subject(subject.clone())
        , attribute(attribute)
        , relatedBy(relatedBy)
        , value(value)
        , priority(priority) {}

    std::vector<LayoutConstraintPtr> createConstraints(QWidget& containerView) const override;
    LayoutItem subjectItem(QWidget& containerView) const override {
        return subject->subjectItem(containerView);
    }
    QWidget& constraintsTarget(QWidget& containerView) const override {
        return subjectItem(containerView).constraintTarget();
    }
    LayoutDirectivePointer clone() const override {
        return std::make_shared<ConstantValueLayoutDirective>(*this);
    }

    LayoutDirectivePointer subject;
    LayoutAttribute attribute;
    LayoutRelation relatedBy;
    double value = 0;
    LayoutPriority priority = LayoutPriorityRequired;
};
