#pragma once

#include "foundation/JsonText.h"
#include "foundation/UserDefaultsVariable.h"

#include <functional>
#include <memory>
#include <string>

// A settings variable kept as the JSON text of its value (see JsonText). Text
// that is missing, empty or not JSON of T's shape reads as `nilValue`; a value
// that cannot be encoded is neither registered nor written. Writes are saved
// with the store's coalesced save, not at once.
template<class T>
class CodableUserDefaultsVariable : public UserDefaultsVariable<T> {
public:
    static std::shared_ptr<CodableUserDefaultsVariable>
    create(std::string storageKey, T initialValue, T nilValue, Defaults& store = Defaults::standard()) {
        std::shared_ptr<CodableUserDefaultsVariable> variable(
            new CodableUserDefaultsVariable(std::move(storageKey), std::move(nilValue), store));
        variable->initialize(initialValue);
        return variable;
    }

    const T& nilValue() const { return m_nilValue; }
    void setNilValue(T value) { m_nilValue = std::move(value); }
    void modifyNilValue(const std::function<void(T&)>& change) { change(m_nilValue); }

    T value() const override {
        // A stored number reads as its decimal text; other kinds as no text.
        const std::string text = this->store().string(this->storageKey());
        if (text.empty())
            return m_nilValue;
        auto decoded = JsonText::decode<T>(text);
        return decoded ? std::move(*decoded) : m_nilValue;
    }

    void setValue(T value) override {
        auto text = JsonText::encode(value);
        if (!text)
            return;
        this->store().setString(this->storageKey(), std::move(*text));
    }

    UserDefaultsVariable<T>& defaultValue(const T& initialValue) override {
        if (auto text = JsonText::encode(initialValue))
            this->store().registerDefaults({{this->storageKey(), PropertyList(std::move(*text))}});
        return *this;
    }

protected:
    CodableUserDefaultsVariable(std::string storageKey, T nilValue, Defaults& store)
        : UserDefaultsVariable<T>(std::move(storageKey), nullptr, store)
        , m_nilValue(std::move(nilValue)) {}

private:
    T m_nilValue;
};
