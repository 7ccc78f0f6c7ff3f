#pragma once

#include "toolkit/RadioButtonBrick.h"
#include "toolkit/RadioButtonBrickBinding.h"
#include "toolkit/TypedBuildDirective.h"

#include "foundation/AnyReadWriteVariable.h"

#include <functional>
#include <memory>
#include <string>

// A radio button showing the title that mirrors a Boolean variable both ways
// when one is given (no binding otherwise).
class RadioButtonDirective : public TypedBuildDirective<RadioButtonDirective, LeafCreatingBuildDirective,
                                                        RadioButtonBrick, RadioButtonBrickBinding> {
public:
    // A code block typed for the brick and its binding; both must be there.
    class CodeBlockExecutableSpecialized : public CodeBlockExecutable {
    public:
        using Closure = std::function<void(RadioButtonBrick& brick, RadioButtonBrickBinding& binding,
                                           Assembly* assembly)>;
        explicit CodeBlockExecutableSpecialized(Closure closure)
            : closure(std::move(closure)) {}
        void execute(QWidget& view, Binding* binding, Assembly* assembly) override;
        const Closure closure;
    };

    explicit RadioButtonDirective(std::string title)
        : title(std::move(title)) {}
    template<class Variable>
    RadioButtonDirective(std::string title, std::shared_ptr<Variable> variable)
        : title(std::move(title))
        , variable(std::make_shared<AnyReadWriteVariable<bool>>(std::move(variable))) {}

    BuiltView buildLeaf() const override;

    std::string title;
    // None: the button is not bound.
    std::shared_ptr<AnyReadWriteVariable<bool>> variable;
};
