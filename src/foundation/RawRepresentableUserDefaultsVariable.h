#pragma once

#include "foundation/RawRepresentable.h"
#include "foundation/UserDefaultsVariable.h"

#include "platform/core/Log.h"

#include <memory>
#include <string>

// A settings variable of an enumeration-like type, stored as its raw value.
// Writes are saved with the store's coalesced save. A stored object that is not
// a raw value naming a value of T is a programming error: the code around these
// variables always finds the registered default of the right kind.
template<class T>
class RawRepresentableUserDefaultsVariable : public UserDefaultsVariable<T> {
public:
    using Raw = RawRepresentable<T>;

    static std::shared_ptr<RawRepresentableUserDefaultsVariable>
    create(std::string storageKey, T initialValue,
           typename UserDefaultsVariable<T>::Converter converter = nullptr,
           Defaults& store = Defaults::standard()) {
        std::shared_ptr<RawRepresentableUserDefaultsVariable> variable(
            new RawRepresentableUserDefaultsVariable(std::move(storageKey), std::move(converter), store));
        variable->initialize(initialValue);
        return variable;
    }

    T value() const override {
        const PropertyList object = this->store().object(this->storageKey());
        auto converted =
            Raw::fromRawValue(PropertyListConversion<typename Raw::RawValue>::fromPropertyList(object));
        if (!converted)
            fatal("RawRepresentableUserDefaultsVariable -> no value of the type stored under " +
                  this->storageKey());
        return *converted;
    }

    void setValue(T value) override {
        this->store().setObject(
            this->storageKey(),
            PropertyListConversion<typename Raw::RawValue>::toPropertyList(Raw::rawValue(value)));
    }

    UserDefaultsVariable<T>& defaultValue(const T& initialValue) override {
        this->store().registerDefaults(
            {{this->storageKey(),
              PropertyListConversion<typename Raw::RawValue>::toPropertyList(Raw::rawValue(initialValue))}});
        return *this;
    }

protected:
    RawRepresentableUserDefaultsVariable(std::string storageKey,
                                         typename UserDefaultsVariable<T>::Converter converter,
                                         Defaults& store)
        : UserDefaultsVariable<T>(std::move(storageKey), std::move(converter), store) {}
};
