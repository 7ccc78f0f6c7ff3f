/*
 * Lets several radio buttons pick one value of an enumeration variable. Each binding supplies the
 * comparison, and the base class installs the click closure and the variable's listener. If three
 * buttons stand for 0, 1 and 2, storing 1 switches the second on and the other two off.
 */
#pragma once

#include "toolkit/RadioButtonValueBinding.h"

#include <memory>
#include <type_traits>

// A radio button standing for one value of an enumeration variable; values
// are equal when their integer raw values are.
template<class T>
class RadioButtonEnumBinding : public RadioButtonValueBinding<T>,
                               public std::enable_shared_from_this<RadioButtonEnumBinding<T>> {
    // The casts in activate would also accept plain numbers; this limits T to enumerations, scoped
    // or not.
    static_assert(std::is_enum_v<T>, "a radio button binds an enumeration with integer raw values");

public:
    template<class Variable>
    static std::shared_ptr<RadioButtonEnumBinding> create(RadioButtonBrick* brick,
                                                          std::shared_ptr<Variable> variable, T value) {
        return std::shared_ptr<RadioButtonEnumBinding>(new RadioButtonEnumBinding(
            brick, std::make_shared<AnyReadWriteVariable<T>>(std::move(variable)), value));
    }

    RadioButtonEnumBinding& activate() override {
        // The base class depends on T, so its members are found only through this->.
        this->activateWith(this->shared_from_this(), [](const T& a, const T& b) {
            // Scoped enumerations do not convert to integers by themselves. Two enumerators with
            // the same raw value count as equal.
            return static_cast<long long>(a) == static_cast<long long>(b);
        });
        return *this;
    }

private:
    RadioButtonEnumBinding(RadioButtonBrick* brick, std::shared_ptr<AnyReadWriteVariable<T>> variable,
                           T value)
        : RadioButtonValueBinding<T>(brick, std::move(variable), value) {}
};
