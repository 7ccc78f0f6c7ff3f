#pragma once

#include "toolkit/LayoutDirective.h"

// A list of directives acting as one: all their constraints, in order, with
// the first element's subject and target (an empty list has none: asking
// stops the program).
class SubjectFirstLayoutDirectiveList : public LayoutDirective {
public:
    explicit SubjectFirstLayoutDirectiveList(LayoutDirectiveList array)
        : array(std::move(array)) {}

    std::vector<LayoutConstraintPtr> createConstraints(QWidget& containerView) const override;
    LayoutItem subjectItem(QWidget& containerView) const override;
    QWidget& constraintsTarget(QWidget& containerView) const override;
    LayoutDirectivePointer clone() const override {
        return std::make_shared<SubjectFirstLayoutDirectiveList>(*this);
    }

    LayoutDirectiveList array;
};
