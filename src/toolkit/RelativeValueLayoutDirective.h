/*
 * Describes a comparison of one attribute across two items, such as equal widths. The relation is
 * a parameter, while factor and constant are fixed when the constraint is created.
 */
#pragma once

#include "toolkit/SubjectLayoutDirective.h"

#include "platform/layout/LayoutRelation.h"

// subject.attribute relatedBy object.attribute × 1 + 0, required. Unlike the
// other relations it creates this one constraint only.
class RelativeValueLayoutDirective : public SubjectLayoutDirective {
public:
    // Keeps a clone of the object, so the directive passed in may be a temporary.
    RelativeValueLayoutDirective(const LayoutDirective& subject, const LayoutDirective& object,
                                 LayoutAttribute attribute, LayoutRelation relatedBy)
        : SubjectLayoutDirective(subject)
        , object(object.clone())
        , attribute(attribute)
        , relatedBy(relatedBy) {}

    std::vector<LayoutConstraintPtr> createConstraints(QWidget& containerView) const override;
    LayoutDirectivePointer clone() const override {
        return std::make_shared<RelativeValueLayoutDirective>(*this);
    }

    LayoutDirectivePointer object;
    LayoutAttribute attribute;
    LayoutRelation relatedBy;
};
