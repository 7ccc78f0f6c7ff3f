#pragma once

#include "foundation/KVOResponder.h"
#include "foundation/ListenerList.h"
#include "foundation/PropertyListConversion.h"
#include "foundation/ReadWriteVariableType.h"

#include "platform/core/Defaults.h"
#include "platform/core/Log.h"

#include <functional>
#include <memory>
#include <string>

// A variable whose value lives in the settings store under `storageKey`. The
// initial value is registered as the key's default; every read asks the store
// afresh; a responder watches the key, so every write of the key (by this
// variable, another variable of the key, another part of the program or, after
// a reload, another process) reaches the listeners with the value read back.
//
// Made in two steps so the most-derived class's `defaultValue` runs with its
// own fields set: construct, then `initialize`. `create` does both.
template<class T>
class UserDefaultsVariable : public ReadWriteVariableType<T> {
public:
    using Converter = std::function<T(const PropertyList&)>;

    // Takes the stored object as a T.
    static Converter defaultConverter() {
        if constexpr (PropertyListConvertible<T>)
            return &PropertyListConversion<T>::fromPropertyList;
        else
            return nullptr;
    }

    static std::shared_ptr<UserDefaultsVariable> create(std::string storageKey, T initialValue,
                                                        Converter converter = defaultConverter(),
                                                        Defaults& store = Defaults::standard()) {
        std::shared_ptr<UserDefaultsVariable> variable(
            new UserDefaultsVariable(std::move(storageKey), std::move(converter), store));
        variable->initialize(initialValue);
        return variable;
    }

    const std::string& storageKey() const { return m_storageKey; }
    Defaults& store() const { return m_store; }
    const KVOResponder* internalKVOResponder() const { return m_internalKVOResponder.get(); }

    // The stored object (or the registered default) through the converter.
    T value() const override {
        if (!m_converter)
            fatal("UserDefaultsVariable -> no converter for the stored object of " + m_storageKey);
        return m_converter(m_store.object(m_storageKey));
    }

    // Stores the value and saves the store at once.
    void setValue(T value) override {
        m_store.setObject(m_storageKey, storedObject(value));
        m_store.synchronize();
    }

    // Registers the initial value as the key's default.
    virtual UserDefaultsVariable& defaultValue(const T& initialValue) {
        m_store.registerDefaults({{m_storageKey, storedObject(initialValue)}});
        return *this;
    }

    void addHotListener(Listener<T> listener) override {
        m_changeListeners.append(listener);
        listener(this->value());
    }
    void addColdListener(Listener<T> listener) override { m_changeListeners.append(std::move(listener)); }

protected:
    UserDefaultsVariable(std::string storageKey, Converter converter, Defaults& store)
        : m_storageKey(std::move(storageKey))
        , m_converter(std::move(converter))
        , m_store(store) {}

    // The second construction step: registers the default through the
    // most-derived class, then starts watching the key. Calls no listener and
    // writes no value of the user's.
    void initialize(const T& initialValue) {
        defaultValue(initialValue);
        m_internalKVOResponder = std::make_unique<KVOResponder>(
            m_storageKey, m_store, false,
            [this](Defaults*, const std::string&) { internalValueChanged(this->value()); });
    }

private:
    // Only property-list values can be stored unchanged; the store refuses others.
    PropertyList storedObject(const T& value) const {
        if constexpr (PropertyListConvertible<T>)
            return PropertyListConversion<T>::toPropertyList(value);
        else
            fatal("UserDefaultsVariable -> the value for " + m_storageKey + " is not a property-list value");
    }

    void internalValueChanged(const T& value) { m_changeListeners.notify(value); }

    const std::string m_storageKey;
    const Converter m_converter;
    Defaults& m_store;
    std::unique_ptr<KVOResponder> m_internalKVOResponder;
    ListenerList<T> m_changeListeners;
};
