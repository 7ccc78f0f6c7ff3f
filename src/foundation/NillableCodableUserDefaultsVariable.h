#pragma once

#include "foundation/JsonText.h"
#include "foundation/UserDefaultsVariable.h"

#include <memory>
#include <optional>
#include <string>

// A settings variable of an optional value kept as JSON text: an absent value
// is the text null; null, missing text and any unreadable text read as no value.
template<class T>
class NillableCodableUserDefaultsVariable : public UserDefaultsVariable<std::optional<T>> {
public:
    using Base = UserDefaultsVariable<std::optional<T>>;

    static std::shared_ptr<NillableCodableUserDefaultsVariable>
    create(std::string storageKey, std::optional<T> initialValue,
           typename Base::Converter converter = nullptr, Defaults& store = Defaults::standard()) {
        std::shared_ptr<NillableCodableUserDefaultsVariable> variable(
            new NillableCodableUserDefaultsVariable(std::move(storageKey), std::move(converter), store));
        variable->initialize(initialValue);
        return variable;
    }

    std::optional<T> value() const override {
        const std::string text = this->store().string(this->storageKey());
        if (text.empty())
            return std::nullopt;
        // Decoded as T, not as an optional: null is a failure and reads as no value.
        return JsonText::decode<T>(text);
    }

    void setValue(std::optional<T> value) override {
        auto text = JsonText::encode(value);
        if (!text)
            return;
        this->store().setString(this->storageKey(), std::move(*text));
    }

    Base& defaultValue(const std::optional<T>& initialValue) override {
        if (auto text = JsonText::encode(initialValue))
            this->store().registerDefaults({{this->storageKey(), PropertyList(std::move(*text))}});
        return *this;
    }

protected:
    NillableCodableUserDefaultsVariable(std::string storageKey, typename Base::Converter converter,
                                        Defaults& store)
        : Base(std::move(storageKey), std::move(converter), store) {}
};
