#pragma once

#include "toolkit/CheckBoxBrick.h"
#include "toolkit/CheckBoxBrickBinding.h"
#include "toolkit/TypedBuildDirective.h"

#include "foundation/AnyReadWriteVariable.h"

#include <functional>
#include <memory>
#include <string>

// A check box showing the title, joined both ways to a Boolean variable when
// one is given (no binding otherwise).
class CheckboxDirective : public TypedBuildDirective<CheckboxDirective, LeafCreatingBuildDirective,
                                                     CheckBoxBrick, CheckBoxBrickBinding> {
public:
    // A code block typed for the brick and its binding; both must be there.
    class CodeBlockExecutableSpecialized : public CodeBlockExecutable {
    public:
        using Closure =
            std::function<void(CheckBoxBrick& brick, CheckBoxBrickBinding& binding, Assembly* assembly)>;
        explicit CodeBlockExecutableSpecialized(Closure closure)
            : closure(std::move(closure)) {}
        void execute(QWidget& view, Binding* binding, Assembly* assembly) override;
        const Closure closure;
    };

    explicit CheckboxDirective(std::string title)
        : title(std::move(title)) {}
    template<class Variable>
    CheckboxDirective(std::string title, std::shared_ptr<Variable> variable)
        : title(std::move(title))
        , variable(std::make_shared<AnyReadWriteVariable<bool>>(std::move(variable))) {}

    BuiltView buildLeaf() const override;

    std::string title;
    // None: the box is not bound.
    std::shared_ptr<AnyReadWriteVariable<bool>> variable;
};
