/*
 * Creates an empty scrolling view placed by constraints instead of its autoresizing mask.
 */
#include "toolkit/ScrollViewDirective.h"

#include "platform/layout/LayoutView.h"

BuiltView ScrollViewDirective::buildContainer() const {
    auto* view = new ScrollingView;
    LayoutView::of(view)->setTranslatesAutoresizingMaskIntoConstraints(false);
    return {nullptr, view};
}
