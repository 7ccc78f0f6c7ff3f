/*
 * Lets several radio buttons pick one string of a shared variable. create wraps the variable and
 * stores the button's string; activate then passes the comparison to the base class, which links
 * both directions.
 */
#pragma once

#include "toolkit/RadioButtonValueBinding.h"

#include <memory>
#include <string>

// A radio button standing for one string value of a string variable.
class RadioButtonStringBinding : public RadioButtonValueBinding<std::string>,
                                 public std::enable_shared_from_this<RadioButtonStringBinding> {
public:
    template<class Variable>
    static std::shared_ptr<RadioButtonStringBinding>
    create(RadioButtonBrick* brick, std::shared_ptr<Variable> variable, std::string value) {
        return std::shared_ptr<RadioButtonStringBinding>(new RadioButtonStringBinding(
            brick, std::make_shared<AnyReadWriteVariable<std::string>>(std::move(variable)),
            std::move(value)));
    }

    RadioButtonStringBinding& activate() override {
        // The match is exact, including case and spaces: with the value "Left", a variable holding
        // "left" switches the button off.
        activateWith(shared_from_this(), [](const std::string& a, const std::string& b) { return a == b; });
        return *this;
    }

private:
    using RadioButtonValueBinding::RadioButtonValueBinding;
};
