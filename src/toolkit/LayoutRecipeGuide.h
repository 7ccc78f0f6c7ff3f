#pragma once

#include "toolkit/LayoutDirective.h"

#include "platform/layout/LayoutGuide.h"

// A layout guide held directly: no constraints of its own, the guide as
// subject, its owning view as target.
class LayoutRecipeGuide : public LayoutDirective {
public:
    explicit LayoutRecipeGuide(std::shared_ptr<LayoutGuide> directLayoutGuide)
        : directLayoutGuide(std::move(directLayoutGuide)) {}

    std::vector<LayoutConstraintPtr> createConstraints(QWidget&) const override { return {}; }
    LayoutItem subjectItem(QWidget&) const override { return LayoutItem(directLayoutGuide); }
    QWidget& constraintsTarget(QWidget& containerView) const override {
        return subjectItem(containerView).constraintTarget();
    }
    LayoutDirectivePointer clone() const override { return std::make_shared<LayoutRecipeGuide>(*this); }

    std::shared_ptr<LayoutGuide> directLayoutGuide;
};
