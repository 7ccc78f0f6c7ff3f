#pragma once

#include "foundation/ListenerList.h"
#include "foundation/ReadWriteVariableType.h"

#include <memory>

// A variable whose value lives in memory. Every write notifies every listener,
// also one that writes the value it already had.
template<class T>
class StraightVariable : public ReadWriteVariableType<T> {
public:
    explicit StraightVariable(T initialValue)
        : m_privateValue(std::move(initialValue)) {}

    static std::shared_ptr<StraightVariable> create(T initialValue) {
        return std::make_shared<StraightVariable>(std::move(initialValue));
    }

    T value() const override { return privateValue(); }

    // Stores, reads back and notifies with what was read back.
    void setValue(T value) override {
        setPrivateValue(std::move(value));
        internalValueChanged(privateValue());
    }

    void addHotListener(Listener<T> listener) override {
        changeListeners.append(listener);
        listener(value());
    }
    void addColdListener(Listener<T> listener) override { changeListeners.append(std::move(listener)); }

protected:
    virtual const T& privateValue() const { return m_privateValue; }
    virtual void setPrivateValue(T value) { m_privateValue = std::move(value); }

private:
    void internalValueChanged(const T& value) { changeListeners.notify(value); }

    ListenerList<T> changeListeners;
    T m_privateValue;
};
