#pragma once

#include "foundation/Listener.h"

// An observable value. Hot listeners are called once at once with the current
// value and then after every change; cold listeners only after changes. Every
// listener is called once per change, in the order added, with the value after
// the change; equal values are not filtered.
template<class T>
class ReadOnlyVariableType {
public:
    using ValueType = T;

    virtual ~ReadOnlyVariableType() = default;

    virtual T value() const = 0;
    virtual void addHotListener(Listener<T> listener) = 0;
    virtual void addColdListener(Listener<T> listener) = 0;
};
