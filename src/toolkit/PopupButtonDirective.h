#pragma once

#include "toolkit/PopUpButtonBrick.h"
#include "toolkit/PopUpButtonBrickSimpleIntBinding.h"
#include "toolkit/TypedBuildDirective.h"

#include "foundation/AnyReadWriteVariable.h"

#include <memory>

// A pop-up button bound to an integer variable. It starts without items:
// code blocks add them through the binding.
class PopupButtonDirective : public TypedBuildDirective<PopupButtonDirective, LeafCreatingBuildDirective,
                                                        PopUpButtonBrick, PopUpButtonBrickSimpleIntBinding> {
public:
    template<class Variable>
    explicit PopupButtonDirective(std::shared_ptr<Variable> variable)
        : variable(std::make_shared<AnyReadWriteVariable<int>>(std::move(variable))) {}

    BuiltView buildLeaf() const override;

    std::shared_ptr<AnyReadWriteVariable<int>> variable;
};
