#pragma once

#include "platform/core/TimeInterval.h"
#include "platform/core/Value.h"

#include <cstdint>
#include <map>
#include <string>
#include <variant>
#include <vector>

// A property-list value tree: nothing, a boolean, an integer, a real, a string,
// bytes, a date, an array or a dictionary. The typed getters answer their
// default when the kind does not match.
class PropertyList {
public:
    enum class Kind { None, Bool, Integer, Real, String, Data, Date, Array, Dictionary };

    using Data = std::vector<uint8_t>;
    using Array = std::vector<PropertyList>;
    using Dictionary = std::map<std::string, PropertyList>;

    // A date, kept apart from a real so it survives a round trip.
    struct Date {
        TimeInterval value{0};
        bool operator==(const Date&) const = default;
    };

    PropertyList() = default;
    PropertyList(bool value)
        : m_value(value) {}
    PropertyList(int32_t value)
        : m_value(int64_t(value)) {}
    PropertyList(int64_t value)
        : m_value(value) {}
    PropertyList(double value)
        : m_value(value) {}
    PropertyList(std::string value)
        : m_value(std::move(value)) {}
    PropertyList(const char* value)
        : m_value(std::string(value)) {}
    PropertyList(Data value)
        : m_value(std::move(value)) {}
    PropertyList(Date value)
        : m_value(value) {}
    PropertyList(Array value)
        : m_value(std::move(value)) {}
    PropertyList(Dictionary value)
        : m_value(std::move(value)) {}

    static PropertyList date(TimeInterval value) { return PropertyList(Date{value}); }

    Kind kind() const { return static_cast<Kind>(m_value.index()); }
    bool isNone() const { return kind() == Kind::None; }

    bool boolValue(bool fallback = false) const;
    int64_t integerValue(int64_t fallback = 0) const;
    double realValue(double fallback = 0) const;
    std::string stringValue(const std::string& fallback = {}) const;
    Data dataValue() const;
    TimeInterval dateValue(TimeInterval fallback = 0) const;
    const Array& arrayValue() const;
    const Dictionary& dictionaryValue() const;

    // The entry of a dictionary (none when absent or not a dictionary).
    PropertyList operator[](const std::string& key) const;

    // Scalars only: int → integer, bool → bool, double → real, string → string.
    static PropertyList fromValue(const Value& value);
    // Integers are clamped to 32 bits; data, dates, arrays and dictionaries give none.
    Value toValue() const;

    bool operator==(const PropertyList&) const = default;

private:
    std::variant<std::monostate, bool, int64_t, double, std::string, Data, Date, Array, Dictionary> m_value;
};
