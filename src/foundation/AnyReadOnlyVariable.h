#pragma once

#include "foundation/ReadOnlyVariableType.h"
#include "foundation/WeakVariable.h"

#include <functional>
#include <memory>
#include <optional>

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
              [variable](Listener<T> listener) { variable->addColdListener(std::move(listener)); })
        , _weakReference([lock = weakLock(variable)]() -> std::optional<AnyReadOnlyVariable> {
            if (auto alive = lock())
                return AnyReadOnlyVariable(alive);
            return std::nullopt;
        }) {}

    T value() const override { return _value_getter(); }
    void addHotListener(Listener<T> listener) override { _addHotListener(std::move(listener)); }
    void addColdListener(Listener<T> listener) override { _addColdListener(std::move(listener)); }

    // Reaches the wrapped variable without keeping it alive: an eraser of it
    // while it lives, nothing after.
    std::function<std::optional<AnyReadOnlyVariable>()> weakReference() const { return _weakReference; }

private:
    std::function<T()> _value_getter;
    std::function<void(Listener<T>)> _addHotListener;
    std::function<void(Listener<T>)> _addColdListener;
    std::function<std::optional<AnyReadOnlyVariable>()> _weakReference;
};
