#pragma once

#include "foundation/ListenerList.h"
#include "foundation/ReadWriteVariableType.h"

#include <functional>
#include <memory>

// The in-memory variable for use as the storage of another type's property:
// `wrappedValue` is the plain value and `projectedValue` the variable itself,
// for binding a control to it. `value` and `wrappedValue` are the same storage.
template<class T>
class StraightReadWriteVariable : public ReadWriteVariableType<T>,
                                  public std::enable_shared_from_this<StraightReadWriteVariable<T>> {
public:
    explicit StraightReadWriteVariable(T wrappedValue)
        : m_privateValue(std::move(wrappedValue)) {}

    static std::shared_ptr<StraightReadWriteVariable> create(T wrappedValue) {
        return std::make_shared<StraightReadWriteVariable>(std::move(wrappedValue));
    }

    T value() const override { return wrappedValue(); }
    void setValue(T value) override { setWrappedValue(std::move(value)); }

    virtual T wrappedValue() const { return m_privateValue; }
    virtual void setWrappedValue(T value) {
        m_privateValue = std::move(value);
        internalValueChanged(m_privateValue);
    }
    virtual void modifyWrappedValue(const std::function<void(T&)>& change) { this->modifyValue(change); }

    // The variable itself (it must be held by a shared pointer).
    std::shared_ptr<StraightReadWriteVariable> projectedValue() { return this->shared_from_this(); }

    void addHotListener(Listener<T> listener) override {
        changeListeners.append(listener);
        listener(wrappedValue());
    }
    void addColdListener(Listener<T> listener) override { changeListeners.append(std::move(listener)); }

private:
    void internalValueChanged(const T& value) { changeListeners.notify(value); }

    ListenerList<T> changeListeners;
    T m_privateValue;
};
