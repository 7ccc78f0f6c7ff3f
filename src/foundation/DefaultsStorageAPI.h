#pragma once

#include "platform/core/PropertyList.h"

#include <cstdint>
#include <optional>
#include <string>

// Typed access to a key-value settings store: register defaults, store
// values, read them back and ask whether a key is defined. Arrays hold
// property-list values.
class DefaultsStorageAPI {
public:
    using Array = PropertyList::Array;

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
};
