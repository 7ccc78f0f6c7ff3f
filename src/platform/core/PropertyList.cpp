/*
 * Reads typed values out of a property-list tree and carries scalars to and from Value. A getter
 * asks the variant for the alternative it wants and answers its fallback, or an empty value, when
 * another is held, so a wrong kind is not an error. Lookup by key rests on the dictionary getter,
 * which lets lookups be chained.
 */
#include "platform/core/PropertyList.h"

#include "platform/core/TickPath.h"

#include <algorithm>
#include <limits>

OSTREL_TICK_PATH bool PropertyList::boolValue(bool fallback) const {
    auto* value = std::get_if<bool>(&m_value);
    return value ? *value : fallback;
}

OSTREL_TICK_PATH int64_t PropertyList::integerValue(int64_t fallback) const {
    auto* value = std::get_if<int64_t>(&m_value);
    return value ? *value : fallback;
}

double PropertyList::realValue(double fallback) const {
    if (auto* value = std::get_if<double>(&m_value))
        return *value;
    // An integer also reads as a real, 3 as 3.0, rounded beyond 2^53. The reverse does not hold:
    // integerValue answers its fallback for a real.
    if (auto* value = std::get_if<int64_t>(&m_value))
        return static_cast<double>(*value);
    return fallback;
}

std::string PropertyList::stringValue(const std::string& fallback) const {
    auto* value = std::get_if<std::string>(&m_value);
    return value ? *value : fallback;
}

PropertyList::Data PropertyList::dataValue() const {
    auto* value = std::get_if<Data>(&m_value);
    return value ? *value : Data();
}

TimeInterval PropertyList::dateValue(TimeInterval fallback) const {
    auto* value = std::get_if<Date>(&m_value);
    return value ? value->value : fallback;
}

const PropertyList::Array& PropertyList::arrayValue() const {
    // One shared empty array, so a reference can be returned on a mismatch too. Otherwise it
    // points into this value and lasts no longer than the array held here.
    static const Array empty;
    auto* value = std::get_if<Array>(&m_value);
    return value ? *value : empty;
}

const PropertyList::Dictionary& PropertyList::dictionaryValue() const {
    static const Dictionary empty;
    auto* value = std::get_if<Dictionary>(&m_value);
    return value ? *value : empty;
}

PropertyList PropertyList::operator[](const std::string& key) const {
    auto& dictionary = dictionaryValue();
    auto it = dictionary.find(key);
    // The entry is copied with its whole subtree. A missing key gives none, on which a further
    // lookup gives none again.
    return it == dictionary.end() ? PropertyList() : it->second;
}

PropertyList PropertyList::fromValue(const Value& value) {
    switch (value.kind()) {
    case Value::Kind::None:
        return {};
    case Value::Kind::Int:
        return PropertyList(int64_t(value.intValue()));
    case Value::Kind::Bool:
        return PropertyList(value.boolValue());
    case Value::Kind::Double:
        return PropertyList(value.doubleValue());
    case Value::Kind::String:
        return PropertyList(value.stringValue());
    }
    return {};
}

Value PropertyList::toValue() const {
    switch (kind()) {
    case Kind::Bool:
        return Value(std::get<bool>(m_value));
    case Kind::Integer: {
        // Clamped before the cast, so 3000000000 becomes 2147483647 instead of wrapping to a
        // negative number.
        int64_t clamped = std::clamp<int64_t>(std::get<int64_t>(m_value), std::numeric_limits<int32_t>::min(),
                                              std::numeric_limits<int32_t>::max());
        return Value(static_cast<int32_t>(clamped));
    }
    case Kind::Real:
        return Value(std::get<double>(m_value));
    case Kind::String:
        return Value(std::get<std::string>(m_value));
    default:
        return {};
    }
}
