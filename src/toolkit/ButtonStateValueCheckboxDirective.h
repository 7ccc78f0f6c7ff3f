#pragma once

#include "toolkit/ButtonStateValueCheckBoxBrick.h"
#include "toolkit/ButtonStateValueCheckBoxBrickBinding.h"
#include "toolkit/TypedBuildDirective.h"

#include "foundation/AnyReadWriteVariable.h"

#include <functional>
#include <memory>
#include <string>

// A check box of the regular size showing the title, joined both ways to a
// variable of a button state value when one is given (no binding otherwise).
class ButtonStateValueCheckboxDirective
    : public TypedBuildDirective<ButtonStateValueCheckboxDirective, LeafCreatingBuildDirective,
                                 ButtonStateValueCheckBoxBrick, ButtonStateValueCheckBoxBrickBinding> {
public:
    // A code block typed for the brick and its binding; both must be there.
    class CodeBlockExecutableSpecialized : public CodeBlockExecutable {
    public:
        using Closure =
            std::function<void(ButtonStateValueCheckBoxBrick& brick,
                               ButtonStateValueCheckBoxBrickBinding& binding, Assembly* assembly)>;
        explicit CodeBlockExecutableSpecialized(Closure closure)
            : closure(std::move(closure)) {}
        void execute(QWidget& view, Binding* binding, Assembly* assembly) override;
        const Closure closure;
    };

    explicit ButtonStateValueCheckboxDirective(std::string title)
        : title(std::move(title)) {}
    template<class Variable>
    ButtonStateValueCheckboxDirective(std::string title, std::shared_ptr<Variable> variable)
        : title(std::move(title))
        , variable(std::make_shared<AnyReadWriteVariable<ControlStateValue>>(std::move(variable))) {}

    BuiltView buildLeaf() const override;

    std::string title;
    // None: the box is not bound.
    std::shared_ptr<AnyReadWriteVariable<ControlStateValue>> variable;
};
