/*
 * Builds the inherited label, then aligns it right, without a binding.
 */
#include "toolkit/RightAlignedStaticLabelDirective.h"

BuiltView RightAlignedStaticLabelDirective::buildLeaf() const {
    TextField* label = makeLabel();
    label->rightAligned();
    return {nullptr, label};
}
