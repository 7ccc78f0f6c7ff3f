#pragma once

#include "foundation/ReadOnlyVariableType.h"

#include <functional>
#include <memory>

// Erases the type of a read-only variable. A value: copies are cheap and share
// the wrapped variable, which every closure keeps alive. Nothing is cached and
// no listener is kept here; listeners belong to the wrapped variable.
template<class T>
class AnyReadOnlyVariable : public ReadOnlyVariableType<T> {
public:
    template<class Variable>
    explicit AnyReadOnlyVariable(std::shared_ptr<Variable> variable)
        : _value_getter([variable] { return T(variable->value()); })
        , _addHotListener([variable](Listener<T> listener) { variable->addHotListener(std::move(listener)); })
        , _addColdListener(
              [variable](Listener<T> listener) { variable->addColdListener(std::move(listener)); }) {}

    T value() const override { return _value_getter(); }
    void addHotListener(Listener<T> listener) override { _addHotListener(std::move(listener)); }
    void addColdListener(Listener<T> listener) override { _addColdListener(std::move(listener)); }

private:
    std::function<T()> _value_getter;
    std::function<void(Listener<T>)> _addHotListener;
    std::function<void(Listener<T>)> _addColdListener;
};
