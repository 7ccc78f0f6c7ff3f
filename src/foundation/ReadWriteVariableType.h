#pragma once

#include "foundation/ReadOnlyVariableType.h"

#include <functional>

// An observable value that can also be written. Every write notifies.
template<class T>
class ReadWriteVariableType : public ReadOnlyVariableType<T> {
public:
    virtual void setValue(T value) = 0;

    // Reads the value, lets `change` alter it where it lies and writes the
    // result back exactly once, also when `change` throws.
    virtual void modifyValue(const std::function<void(T&)>& change) {
        T changed = this->value();
        try {
            change(changed);
        } catch (...) {
            setValue(std::move(changed));
            throw;
        }
        setValue(std::move(changed));
    }
};
