#pragma once

#include "toolkit/NSTextFieldReadOnlyBinding.h"
#include "toolkit/TypedBuildDirective.h"

#include "foundation/AnyReadOnlyVariable.h"
#include "foundation/TextField.h"

// A standard label that shows the values of a string variable once the
// assembly activates its binding (empty until then).
class DynamicLabelDirective : public TypedBuildDirective<DynamicLabelDirective, LeafCreatingBuildDirective,
                                                         TextField, NSTextFieldReadOnlyBinding> {
public:
    template<class Variable>
    explicit DynamicLabelDirective(std::shared_ptr<Variable> title)
        : titleVariable(std::move(title)) {}
    explicit DynamicLabelDirective(AnyReadOnlyVariable<std::string> title)
        : titleVariable(std::move(title)) {}

    BuiltView buildLeaf() const override {
        TextField* label = TextField::standardLabel("");
        return {NSTextFieldReadOnlyBinding::create(
                    label, std::make_shared<AnyReadOnlyVariable<std::string>>(titleVariable)),
                label};
    }

    // Not set by anything in the toolkit.
    QPointer<QWidget> leaf;
    AnyReadOnlyVariable<std::string> titleVariable;
};
