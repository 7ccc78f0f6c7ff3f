#pragma once

#include "foundation/ListenerList.h"
#include "foundation/ReadOnlyVariableType.h"

#include "platform/core/Log.h"

#include <functional>
#include <memory>
#include <optional>

// A read-only view of a read-write variable's value passed through a
// transformer. `value` transforms the source's current value at each read; a
// hot listener first receives the transformed value of the last change report.
// The source is kept alive by the wrapper; the wrapper is not kept alive by its
// source: once no one holds it, its listener on the source does nothing.
template<class T>
class ValueTransformingVariableWrapper
    : public ReadOnlyVariableType<T>,
      public std::enable_shared_from_this<ValueTransformingVariableWrapper<T>> {
public:
    template<class Variable>
    static std::shared_ptr<ValueTransformingVariableWrapper> create(std::shared_ptr<Variable> variable,
                                                                    std::function<T(const T&)> transformer) {
        std::shared_ptr<ValueTransformingVariableWrapper> wrapper(new ValueTransformingVariableWrapper(
            [variable, transformer] { return transformer(variable->value()); }));
        std::weak_ptr<ValueTransformingVariableWrapper> weak = wrapper;
        // Hot: the source calls it at once, so the last report is there from the start.
        variable->addHotListener([weak, transformer](const T& value) {
            if (auto strong = weak.lock())
                strong->trigger(transformer(value));
        });
        return wrapper;
    }

    T value() const override { return _value_getter(); }

    void addHotListener(Listener<T> listener) override {
        changeListeners.append(listener);
        if (!_previous_value)
            fatal("ValueTransformingVariableWrapper -> previous value is nil");
        listener(*_previous_value);
    }
    void addColdListener(Listener<T> listener) override { changeListeners.append(std::move(listener)); }

private:
    explicit ValueTransformingVariableWrapper(std::function<T()> getter)
        : _value_getter(std::move(getter)) {}

    void trigger(const T& value) {
        _previous_value = value;
        changeListeners.notify(value);
    }

    const std::function<T()> _value_getter;
    std::optional<T> _previous_value;
    ListenerList<T> changeListeners;
};
