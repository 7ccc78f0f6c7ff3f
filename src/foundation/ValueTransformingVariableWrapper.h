#pragma once

#include "foundation/ListenerList.h"
#include "foundation/PointerKeepingSourcesAlive.h"
#include "foundation/ReadOnlyVariableType.h"
#include "foundation/WeakVariable.h"

#include "platform/core/Log.h"

#include <functional>
#include <memory>
#include <optional>

// A read-only view of a read-write variable's value passed through a
// transformer. `value` transforms the source's current value at each read; a
// hot listener first receives the transformed value of the last change report.
//
// The source's listener holds the wrapper, so a wrapper built and listened to
// in one expression keeps reporting; the wrapper reaches its source weakly, so
// there is no cycle, and the pointer `create` answers also keeps the source
// alive for whoever holds it.
template<class T>
class ValueTransformingVariableWrapper
    : public ReadOnlyVariableType<T>,
      public std::enable_shared_from_this<ValueTransformingVariableWrapper<T>> {
public:
    template<class Variable>
    static std::shared_ptr<ValueTransformingVariableWrapper> create(std::shared_ptr<Variable> variable,
                                                                    std::function<T(const T&)> transformer) {
        std::shared_ptr<ValueTransformingVariableWrapper> wrapper(new ValueTransformingVariableWrapper(
            [source = WeakVariable<std::shared_ptr<Variable>>(variable), transformer]() -> std::optional<T> {
                if (auto alive = source.lock())
                    return transformer((*alive)->value());
                return std::nullopt;
            }));
        // Hot: the source calls it at once, so the last report is there from the start.
        variable->addHotListener(
            [wrapper, transformer](const T& value) { wrapper->trigger(transformer(value)); });
        return pointerKeepingSourcesAlive(wrapper, variable);
    }

    // With its source gone (only while the last holders let go), the last report.
    T value() const override {
        if (auto value = _value_getter())
            return *value;
        if (!_previous_value)
            fatal("ValueTransformingVariableWrapper -> previous value is nil");
        return *_previous_value;
    }

    void addHotListener(Listener<T> listener) override {
        changeListeners.append(listener);
        if (!_previous_value)
            fatal("ValueTransformingVariableWrapper -> previous value is nil");
        listener(*_previous_value);
    }
    void addColdListener(Listener<T> listener) override { changeListeners.append(std::move(listener)); }

private:
    explicit ValueTransformingVariableWrapper(std::function<std::optional<T>()> getter)
        : _value_getter(std::move(getter)) {}

    void trigger(const T& value) {
        _previous_value = value;
        changeListeners.notify(value);
    }

    const std::function<std::optional<T>()> _value_getter;
    std::optional<T> _previous_value;
    ListenerList<T> changeListeners;
};
