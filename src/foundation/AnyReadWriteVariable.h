#pragma once

#include "foundation/ReadWriteVariableType.h"
#include "foundation/WeakVariable.h"

#include <functional>
#include <memory>

// Erases the type of a read-write variable. Held through a shared pointer, so
// its holders share it; every closure keeps the wrapped variable alive, and
// every effect of a write is the wrapped variable's.
template<class T>
class AnyReadWriteVariable : public ReadWriteVariableType<T> {
public:
    template<class Variable>
    explicit AnyReadWriteVariable(std::shared_ptr<Variable> variable)
        : _value_getter([variable] { return T(variable->value()); })
        , _value_setter([variable](T value) { variable->setValue(std::move(value)); })
        , _addHotListener([variable](Listener<T> listener) { variable->addHotListener(std::move(listener)); })
        , _addColdListener(
              [variable](Listener<T> listener) { variable->addColdListener(std::move(listener)); })
        , _weakReference([lock = weakLock(variable)]() -> std::shared_ptr<AnyReadWriteVariable> {
            if (auto alive = lock())
                return create(alive);
            return nullptr;
        }) {}

    template<class Variable>
    static std::shared_ptr<AnyReadWriteVariable> create(std::shared_ptr<Variable> variable) {
        return std::make_shared<AnyReadWriteVariable>(std::move(variable));
    }

    T value() const override { return _value_getter(); }
    void setValue(T value) override { _value_setter(std::move(value)); }
    void addHotListener(Listener<T> listener) override { _addHotListener(std::move(listener)); }
    void addColdListener(Listener<T> listener) override { _addColdListener(std::move(listener)); }

    // Reaches the wrapped variable without keeping it alive: a new eraser of
    // it while it lives, null after.
    std::function<std::shared_ptr<AnyReadWriteVariable>()> weakReference() const { return _weakReference; }

private:
    std::function<T()> _value_getter;
    std::function<void(T)> _value_setter;
    std::function<void(Listener<T>)> _addHotListener;
    std::function<void(Listener<T>)> _addColdListener;
    std::function<std::shared_ptr<AnyReadWriteVariable>()> _weakReference;
};
