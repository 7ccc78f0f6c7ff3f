/*
 * Builds a pop-up brick and its enumeration binding from a stored variable and an optional
 * configurator. `buildLeaf` creates the brick, binds it, lets the configurator work on the binding
 * and returns the pair, still inactive. Code blocks can then receive the same pair with their
 * concrete types restored.
 */
#pragma once

#include "toolkit/EnumPopupButtonConfigurator.h"
#include "toolkit/PopUpButtonBrick.h"
#include "toolkit/PopUpButtonBrickBinding.h"
#include "toolkit/TypedBuildDirective.h"

#include "foundation/AnyReadWriteVariable.h"

#include "platform/core/Log.h"

#include <functional>
#include <memory>
#include <string>

// A pop-up button bound to an enumeration variable; the configurator, when
// given, adds the items of the enumeration.
template<class T>
class PopupButtonWithEnumDirective
    : public TypedBuildDirective<PopupButtonWithEnumDirective<T>, LeafCreatingBuildDirective,
                                 PopUpButtonBrick, PopUpButtonBrickBinding<T>> {
public:
    // A code block typed for the brick and its binding; both must be there.
    class CodeBlockExecutableSpecialized : public CodeBlockExecutable {
    public:
        using Closure = std::function<void(PopUpButtonBrick& brick, PopUpButtonBrickBinding<T>& binding,
                                           Assembly* assembly)>;
        explicit CodeBlockExecutableSpecialized(Closure closure)
            : closure(std::move(closure)) {}
        // The general view and binding are cast back to their concrete types. A null binding also
        // fails the cast, so a block run on a view without a binding stops the program.
        void execute(QWidget& view, Binding* binding, Assembly* assembly) override {
            auto* brick = dynamic_cast<PopUpButtonBrick*>(&view);
            auto* typed = dynamic_cast<PopUpButtonBrickBinding<T>*>(binding);
            if (!brick || !typed)
                fatal("");
            closure(*brick, *typed, assembly);
        }
        const Closure closure;
    };

    // Inside the initialisers the parameters hide the fields of the same name, so each field is
    // filled from its argument.
    template<class Variable>
    explicit PopupButtonWithEnumDirective(
        std::shared_ptr<Variable> variable,
        std::shared_ptr<EnumPopupButtonConfigurator<T>> configurator = nullptr)
        : variable(std::make_shared<AnyReadWriteVariable<T>>(std::move(variable)))
        , configurator(std::move(configurator)) {}

    BuiltView buildLeaf() const override {
        logMessage("PopupButtonWithEnum buildLeaf " + description());
        auto* brick = new PopUpButtonBrick;
        // `bind` puts its own wrapper around the stored one; values still pass through to the same
        // underlying variable. The local shared pointer also lets `addItem` call
        // `shared_from_this` while the configurator runs.
        auto binding = brick->template bind<T>(variable);
        if (configurator)
            binding->configure(*configurator);
        return {binding, brick};
    }

    // The directive's fields, for the diagnostic line.
    std::string description() const {
        // Without a configurator, with one decorator and two tags, the line ends in "configurator:
        // nil, decorators: 1, tags: 2)".
        return "PopupButtonWithEnum(variable: AnyReadWriteVariable, configurator: " +
               std::string(configurator ? "EnumPopupButtonConfigurator" : "nil") +
               ", decorators: " + std::to_string(this->decorators.size()) +
               ", tags: " + std::to_string(this->tags.size()) + ")";
    }

    // Copies of the directive share this wrapper, so the views built from them follow one
    // variable.
    std::shared_ptr<AnyReadWriteVariable<T>> variable;
    // None: code blocks add the items.
    std::shared_ptr<EnumPopupButtonConfigurator<T>> configurator;
};
