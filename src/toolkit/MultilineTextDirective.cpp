/*
 * Takes the base class's label, switches it to several lines and lowers its horizontal compression
 * resistance; the view is returned without a binding.
 */
#include "toolkit/MultilineTextDirective.h"

#include "platform/layout/LayoutView.h"

BuiltView MultilineTextDirective::buildLeaf() const {
    TextField* label = makeLabel();
    label->useMultiLineMode();
    LayoutView::of(label)->setContentCompressionResistancePriority(LayoutPriorityDefaultLow,
                                                                   LayoutOrientation::horizontal);
    return {nullptr, label};
}
