#pragma once

#include "toolkit/SingleLineLabel.h"
#include "toolkit/SingleLineLabelBinding.h"
#include "toolkit/TypedBuildDirective.h"

#include "foundation/AnyReadOnlyVariable.h"

// A single-line label that shows the values of a string variable once the
// assembly activates its binding (empty until then).
class DynamicSingleLineLabelDirective
    : public TypedBuildDirective<DynamicSingleLineLabelDirective, LeafCreatingBuildDirective, SingleLineLabel,
                                 SingleLineLabelBinding> {
public:
    template<class Variable>
    explicit DynamicSingleLineLabelDirective(std::shared_ptr<Variable> title)
        : titleVariable(std::move(title)) {}
    explicit DynamicSingleLineLabelDirective(AnyReadOnlyVariable<std::string> title)
        : titleVariable(std::move(title)) {}

    BuiltView buildLeaf() const override {
        auto* label = new SingleLineLabel("");
        return {SingleLineLabelBinding::create(
                    label, std::make_shared<AnyReadOnlyVariable<std::string>>(titleVariable)),
                label};
    }

    // Not set by anything in the toolkit.
    QPointer<QWidget> leaf;
    AnyReadOnlyVariable<std::string> titleVariable;
};
