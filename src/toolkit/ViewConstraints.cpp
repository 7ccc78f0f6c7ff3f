/*
 * Runs a closure on a maker to collect constraints, then hands them to the layout view of the
 * widget that is to hold them.
 */
#include "toolkit/ViewConstraints.h"

#include "toolkit/ViewHierarchy.h"

#include "platform/layout/LayoutView.h"

std::vector<LayoutConstraintPtr> makeConstraints(QWidget* view, const ConstraintsClosure& closure) {
    LayoutConstraintMaker maker(view);
    // An empty closure is allowed and gives an empty list.
    if (closure)
        closure(maker);
    return std::move(maker.constraints());
}

void addView(QWidget* parent, QWidget* view, const ConstraintsClosure& closure) {
    // The view joins the parent first, so constraints between the two are installed within one
    // tree.
    addSubview(parent, view);
    applyTo(makeConstraints(view, closure), parent);
}

void applyConstraints(QWidget* view, const ConstraintsClosure& closure) {
    applyTo(makeConstraints(view, closure), view);
}

void applyTo(const std::vector<LayoutConstraintPtr>& constraints, QWidget* view) {
    LayoutView::of(view)->addConstraints(constraints);
}
