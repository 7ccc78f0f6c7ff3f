#pragma once

#include "toolkit/RadioButtonBrick.h"
#include "toolkit/RadioButtonEnumBinding.h"
#include "toolkit/TypedBuildDirective.h"

#include "foundation/ReadWriteVariableType.h"

#include "platform/core/Log.h"

#include <memory>
#include <optional>
#include <string>

// A radio button standing for one value of an enumeration variable: on
// exactly when the variable holds the value, a click stores the value. Both
// the variable and the value are required.
template<class T>
class EnumRadioButtonDirective
    : public TypedBuildDirective<EnumRadioButtonDirective<T>, LeafCreatingBuildDirective, RadioButtonBrick,
                                 RadioButtonEnumBinding<T>> {
public:
    EnumRadioButtonDirective(std::optional<std::string> title,
                             std::shared_ptr<ReadWriteVariableType<T>> variable, std::optional<T> value)
        : title(std::move(title))
        , variable(std::move(variable))
        , value(value) {}

    BuiltView buildLeaf() const override {
        if (!variable || !value)
            fatal("enum radio button needs a variable and a value");
        auto* brick = new RadioButtonBrick(title.value_or(""));
        brick->setRadioButtonChangeFunc([](bool) {});
        return {RadioButtonEnumBinding<T>::create(brick, variable, *value), brick};
    }

    // None: the button shows the empty title.
    std::optional<std::string> title;
    std::shared_ptr<ReadWriteVariableType<T>> variable;
    std::optional<T> value;
};
