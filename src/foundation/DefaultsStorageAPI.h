#pragma once

#include "platform/core/PropertyList.h"

#include <concepts>
#include <cstdint>
#include <optional>
#include <string>
#include <type_traits>

// Typed access to a key-value settings store: register defaults, store
// values, read them back and ask whether a key is defined. Arrays hold
// property-list values.
//
// A whole number of any width that fits a signed 64-bit integer is kept as an
// integer and a float as a real, so `store(5, key)` stores the integer 5. Any
// other argument (text, a pointer, a character, an unsigned 64-bit number, an
// enumeration) does not compile, instead of being converted to a Boolean or a
// different number. Implementations bring these forms into scope with
// `using DefaultsStorageAPI::store;` and `using DefaultsStorageAPI::registerDefault;`.
class DefaultsStorageAPI {
public:
    using Array = PropertyList::Array;

    // The integer types taken as integers: signed, or unsigned and narrower
    // than 64 bits; not bool and not the character types.
    template<class V>
    static constexpr bool isStorableInteger =
        std::is_integral_v<V> && !std::is_same_v<V, bool> && !std::is_same_v<V, char> &&
        !std::is_same_v<V, wchar_t> && !std::is_same_v<V, char8_t> && !std::is_same_v<V, char16_t> &&
        !std::is_same_v<V, char32_t> && (std::is_signed_v<V> || sizeof(V) < sizeof(int64_t));

    virtual ~DefaultsStorageAPI() = default;

    virtual void registerDefault(double value, const std::string& key) = 0;
    virtual void store(double value, const std::string& key) = 0;
    virtual double getTimeInterval(const std::string& key) = 0;
    virtual void registerDefault(int64_t value, const std::string& key) = 0;
    virtual void store(int64_t value, const std::string& key) = 0;
    virtual int64_t getInteger(const std::string& key) = 0;
    virtual void registerDefault(bool value, const std::string& key) = 0;
    virtual void store(bool value, const std::string& key) = 0;
    virtual bool getBoolean(const std::string& key) = 0;
    virtual void registerDefault(const Array& value, const std::string& key) = 0;
    virtual std::optional<Array> getArray(const std::string& key) = 0;
    virtual void store(const Array& value, const std::string& key) = 0;
    virtual bool defined(const std::string& key) = 0;

    template<class V>
    requires isStorableInteger<V>
    void registerDefault(V value, const std::string& key) { registerDefault(int64_t(value), key); }
    template<class V>
    requires isStorableInteger<V>
    void store(V value, const std::string& key) { store(int64_t(value), key); }
    template<class V>
    requires std::same_as<V, float>
    void registerDefault(V value, const std::string& key) { registerDefault(double(value), key); }
    template<class V>
    requires std::same_as<V, float>
    void store(V value, const std::string& key) { store(double(value), key); }
    template<class V>
    void registerDefault(V value, const std::string& key) = delete;
    template<class V>
    void store(V value, const std::string& key) = delete;
};
