#pragma once

#include "toolkit/LayoutDirective.h"

#include <QPointer>
#include <QWidget>

// A view held directly: no constraints of its own, the view as subject, its
// superview as target.
class LayoutRecipeView : public LayoutDirective {
public:
    explicit LayoutRecipeView(QWidget* directSubjectView)
        : directSubjectView(directSubjectView) {}

    std::vector<LayoutConstraintPtr> createConstraints(QWidget&) const override { return {}; }
    LayoutItem subjectItem(QWidget&) const override;
    QWidget& constraintsTarget(QWidget& containerView) const override {
        return subjectItem(containerView).constraintTarget();
    }
    LayoutDirectivePointer clone() const override { return std::make_shared<LayoutRecipeView>(*this); }

    // A view destroyed since stops the program when the recipe is used.
    QPointer<QWidget> directSubjectView;
};
