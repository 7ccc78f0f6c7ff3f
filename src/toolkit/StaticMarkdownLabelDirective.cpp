/*
 * Builds a label from fixed Markdown, returned without a binding.
 */
#include "toolkit/StaticMarkdownLabelDirective.h"

BuiltView StaticMarkdownLabelDirective::buildLeaf() const {
    auto* label = new MarkDownMultiLineLabel;
    label->setMarkdown(markdown);
    return {nullptr, label};
}
