#pragma once

#include "toolkit/MarkDownMultiLineLabel.h"
#include "toolkit/MarkdownLabelBinding.h"
#include "toolkit/TypedBuildDirective.h"

#include "foundation/AnyReadOnlyVariable.h"

#include <QPointer>

#include <memory>
#include <string>

// A multi-line label that shows the values of a string variable as Markdown
// once the assembly activates its binding (empty until then).
class DynamicMarkdownLabelDirective
    : public TypedBuildDirective<DynamicMarkdownLabelDirective, LeafCreatingBuildDirective,
                                 MarkDownMultiLineLabel, MarkdownLabelBinding> {
public:
    template<class Variable>
    explicit DynamicMarkdownLabelDirective(std::shared_ptr<Variable> markdown)
        : markdownVariable(std::make_shared<AnyReadOnlyVariable<std::string>>(std::move(markdown))) {}

    BuiltView buildLeaf() const override;

    // Not set by anything in the toolkit.
    QPointer<QWidget> leaf;
    std::shared_ptr<AnyReadOnlyVariable<std::string>> markdownVariable;
};
