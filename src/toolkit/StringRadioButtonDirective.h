#pragma once

#include "toolkit/RadioButtonBrick.h"
#include "toolkit/RadioButtonStringBinding.h"
#include "toolkit/TypedBuildDirective.h"

#include "foundation/ReadWriteVariableType.h"

#include <memory>
#include <optional>
#include <string>

// A radio button standing for one string value of a string variable: on
// exactly when the variable holds the value, a click stores the value. Both
// the variable and the value are required.
class StringRadioButtonDirective
    : public TypedBuildDirective<StringRadioButtonDirective, LeafCreatingBuildDirective, RadioButtonBrick,
                                 RadioButtonStringBinding> {
public:
    StringRadioButtonDirective(std::optional<std::string> title,
                               std::shared_ptr<ReadWriteVariableType<std::string>> variable,
                               std::optional<std::string> value)
        : title(std::move(title))
        , variable(std::move(variable))
        , value(std::move(value)) {}

    BuiltView buildLeaf() const override;

    // None: the button shows the empty title.
    std::optional<std::string> title;
    std::shared_ptr<ReadWriteVariableType<std::string>> variable;
    std::optional<std::string> value;
};
