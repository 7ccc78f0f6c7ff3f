#pragma once

#include "foundation/RawRepresentable.h"
#include "foundation/StraightVariable.h"

#include "platform/core/Log.h"

#include <functional>
#include <memory>

// An in-memory variable that also shows its value as the raw value. Writing the
// raw value stores directly and notifies nobody; a raw value that names no
// value of T is a programming error.
template<class T>
class RawRepresentableStraightVariable : public StraightVariable<T> {
public:
    using RawValue = typename RawRepresentable<T>::RawValue;

    using StraightVariable<T>::StraightVariable;

    static std::shared_ptr<RawRepresentableStraightVariable> create(T initialValue) {
        return std::make_shared<RawRepresentableStraightVariable>(std::move(initialValue));
    }

    virtual RawValue rawValue() const { return RawRepresentable<T>::rawValue(this->privateValue()); }

    virtual void setRawValue(const RawValue& raw) {
        auto converted = RawRepresentable<T>::fromRawValue(raw);
        if (!converted)
            fatal("RawRepresentableStraightVariable -> raw value names no value");
        this->setPrivateValue(std::move(*converted));
    }

    virtual void modifyRawValue(const std::function<void(RawValue&)>& change) {
        RawValue raw = rawValue();
        try {
            change(raw);
        } catch (...) {
            setRawValue(raw);
            throw;
        }
        setRawValue(raw);
    }
};
