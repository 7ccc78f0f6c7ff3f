/*
 * Builds a new separator box on each call, without a binding, and leaves its geometry to
 * constraints.
 */
#include "toolkit/HorizontalDividerDirective.h"

#include "platform/layout/LayoutView.h"

BuiltView HorizontalDividerDirective::buildLeaf() const {
    auto* box = new Box;
    box->setBoxType(Box::separatorBoxType);
    LayoutView::of(box)->setTranslatesAutoresizingMaskIntoConstraints(false);
    return {nullptr, box};
}
