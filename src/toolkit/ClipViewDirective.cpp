/*
 * Creates only the clip view, without a binding; the children are not handled here.
 */
#include "toolkit/ClipViewDirective.h"

#include "platform/layout/LayoutView.h"

BuiltView ClipViewDirective::buildContainer() const {
    auto* view = new FlippedClipView;
    LayoutView::of(view)->setTranslatesAutoresizingMaskIntoConstraints(false);
    return {nullptr, view};
}
