#pragma once

#include "toolkit/MarkDownMultiLineLabel.h"
#include "toolkit/TypedBuildDirective.h"

#include <QPointer>

#include <string>

// A multi-line label showing fixed Markdown text.
class StaticMarkdownLabelDirective
    : public TypedBuildDirective<StaticMarkdownLabelDirective, LeafCreatingBuildDirective,
                                 MarkDownMultiLineLabel> {
public:
    explicit StaticMarkdownLabelDirective(std::string markdown)
        : markdown(std::move(markdown)) {}

    BuiltView buildLeaf() const override;

    // Not set by anything in the toolkit.
    QPointer<QWidget> leaf;
    std::string markdown;
};
