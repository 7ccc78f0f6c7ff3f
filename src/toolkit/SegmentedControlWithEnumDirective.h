/*
 * Builds a segmented control and its binding as one pair, from a variable and an optional
 * configurator kept between builds. buildLeaf() makes a fresh brick on each call, binds it to the
 * shared variable and then lets the configurator fill it, so two builds give two controls over one
 * variable. The nested code block type takes a general view and binding back to these concrete
 * types before it calls its closure. Nothing here activates the binding.
 */
#pragma once

#include "toolkit/EnumSegmentedControlConfigurator.h"
#include "toolkit/SegmentedControlBrick.h"
#include "toolkit/SegmentedControlBrickBinding.h"
#include "toolkit/TypedBuildDirective.h"

#include "foundation/AnyReadWriteVariable.h"

#include "platform/core/Log.h"

#include <functional>
#include <memory>

// A segmented control bound to an enumeration variable; the configurator,
// when given, adds the segments of the enumeration.
template<class T>
class SegmentedControlWithEnumDirective
    : public TypedBuildDirective<SegmentedControlWithEnumDirective<T>, LeafCreatingBuildDirective,
                                 SegmentedControlBrick, SegmentedControlBrickBinding<T>> {
public:
    // A code block typed for the brick and its binding; both must be there.
    class CodeBlockExecutableSpecialized : public CodeBlockExecutable {
    public:
        using Closure = std::function<void(SegmentedControlBrick& brick,
                                           SegmentedControlBrickBinding<T>& binding, Assembly* assembly)>;
        explicit CodeBlockExecutableSpecialized(Closure closure)
            : closure(std::move(closure)) {}
        // Both casts work on pointers, so a view or binding of another type, or a null binding,
        // gives null and stops the program before the closure runs. The assembly is handed on
        // unchecked.
        void execute(QWidget& view, Binding* binding, Assembly* assembly) override {
            auto* brick = dynamic_cast<SegmentedControlBrick*>(&view);
            auto* typed = dynamic_cast<SegmentedControlBrickBinding<T>*>(binding);
            if (!brick || !typed)
                fatal("");
            closure(*brick, *typed, assembly);
        }
        const Closure closure;
    };

    // In the initialisers the parameters hide the fields of the same names, so std::move takes
    // from the arguments.
    template<class Variable>
    explicit SegmentedControlWithEnumDirective(
        std::shared_ptr<Variable> variable,
        std::shared_ptr<EnumSegmentedControlConfigurator<T>> configurator = nullptr)
        : variable(std::make_shared<AnyReadWriteVariable<T>>(std::move(variable)))
        , configurator(std::move(configurator)) {}

    BuiltView buildLeaf() const override {
        logMessage("SegmentedControlWithEnum - buildLeaf [start]");
        auto* brick = new SegmentedControlBrick;
        logMessage("SegmentedControlWithEnum - buildLeaf [1]");
        // T is named because it cannot be deduced from the variable's type.
        auto binding = brick->template bind<T>(variable);
        logMessage("SegmentedControlWithEnum - buildLeaf [2]");
        if (configurator) {
            logMessage("SegmentedControlWithEnum - buildLeaf [3]");
            binding->configure(*configurator);
        }
        logMessage("SegmentedControlWithEnum - buildLeaf [end]");
        return {binding, brick};
    }

    std::shared_ptr<AnyReadWriteVariable<T>> variable;
    // None: code blocks add the segments.
    std::shared_ptr<EnumSegmentedControlConfigurator<T>> configurator;
};
