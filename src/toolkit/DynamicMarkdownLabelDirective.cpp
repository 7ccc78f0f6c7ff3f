/*
 * Each build makes a new label and a binding from it and the directive's variable.
 */
#include "toolkit/DynamicMarkdownLabelDirective.h"

BuiltView DynamicMarkdownLabelDirective::buildLeaf() const {
    auto* label = new MarkDownMultiLineLabel;
    return {MarkdownLabelBinding::create(label, markdownVariable), label};
}
