#pragma once

#include "toolkit/LayoutDirective.h"

#include "platform/layout/LayoutRelation.h"

// subject.attribute relatedBy object.attribute × 1 + 0, required. Unlike the
// other relations it creates this one constraint only.
class RelativeValueLayoutDirective : public LayoutDirective {
public:
    RelativeValueLayoutDirective(const LayoutDirective& subject, const LayoutDirective& object,
                                 LayoutAttribute attribute, LayoutRelation relatedBy)
        : subject(subject.clone())
        , object(object.clone())
        , attribute(attribute)
        , relatedBy(relatedBy) {}

    std::vector<LayoutConstraintPtr> createConstraints(QWidget& containerView) const override;
    LayoutItem subjectItem(QWidget& containerView) const override {
        return subject->subjectItem(containerView);
    }
    QWidget& constraintsTarget(QWidget& containerView) const override {
        return subjectItem(containerView).constraintTarget();
    }
    LayoutDirectivePointer clone() const override {
        return std::make_shared<RelativeValueLayoutDirective>(*this);
    }

    LayoutDirectivePointer subject;
    LayoutDirectivePointer object;
    LayoutAttribute attribute;
    LayoutRelation relatedBy;
};
