/*
 * Takes the wall out of its plain parent-child link and hands it to the stack as a fragment.
 */
#include "toolkit/FragmentInstallationExecutable.h"

#include "toolkit/FragmentStackView.h"
#include "toolkit/FragmentWall.h"

#include "platform/layout/LayoutView.h"

void FragmentInstallationExecutable::execute(QWidget& view, Binding*, Assembly*) {
    auto* stack = qobject_cast<FragmentStackView*>(view.parentWidget());
    auto* fragment = qobject_cast<FragmentWall*>(&view);
    if (!stack || !fragment)
        return;
    // Clears the parent link, so the stack has to be looked up beforehand.
    fragment->setParent(nullptr);
    stack->addFragment(fragment);
    LayoutView::of(stack)->addConstraint(LayoutConstraint::create(
        fragment, LayoutAttribute::width, LayoutRelation::equal, stack, LayoutAttribute::width, 1.0, 0.0));
}
