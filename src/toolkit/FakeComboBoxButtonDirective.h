#pragma once

#include "toolkit/FakeComboBoxButtonBrick.h"
#include "toolkit/FakeComboBoxButtonBrickStringBinding.h"
#include "toolkit/TypedBuildDirective.h"

#include "foundation/AnyReadWriteVariable.h"

#include <memory>
#include <string>

// A button that looks like a combo box and offers a menu; the title chosen
// from it is stored in a string variable once the assembly activates the
// binding. Code blocks add the menu's items.
class FakeComboBoxButtonDirective
    : public TypedBuildDirective<FakeComboBoxButtonDirective, LeafCreatingBuildDirective,
                                 FakeComboBoxButtonBrick, FakeComboBoxButtonBrickStringBinding> {
public:
    template<class Variable>
    explicit FakeComboBoxButtonDirective(std::shared_ptr<Variable> variable)
        : variable(std::make_shared<AnyReadWriteVariable<std::string>>(std::move(variable))) {}

    BuiltView buildLeaf() const override;

    std::shared_ptr<AnyReadWriteVariable<std::string>> variable;
};
