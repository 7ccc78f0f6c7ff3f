#pragma once

#include "platform/core/PropertyList.h"

#include <concepts>
#include <cstdint>
#include <string>
#include <type_traits>

// How a value is kept in the settings store unchanged: the property-list kinds
// (numbers, Booleans, text, data, dates, arrays and dictionaries). A type
// without a conversion cannot be stored, which the compiler reports.
template<class T>
struct PropertyListConversion;

template<>
struct PropertyListConversion<PropertyList> {
    static PropertyList toPropertyList(const PropertyList& value) { return value; }
    static PropertyList fromPropertyList(const PropertyList& object) { return object; }
};

template<>
struct PropertyListConversion<bool> {
    static PropertyList toPropertyList(bool value) { return PropertyList(value); }
    static bool fromPropertyList(const PropertyList& object) { return object.boolValue(); }
};

template<>
struct PropertyListConversion<int32_t> {
    static PropertyList toPropertyList(int32_t value) { return PropertyList(value); }
    static int32_t fromPropertyList(const PropertyList& object) {
        const int64_t value = object.integerValue();
        if (value > INT32_MAX)
            return INT32_MAX;
        if (value < INT32_MIN)
            return INT32_MIN;
        return int32_t(value);
    }
};

template<>
struct PropertyListConversion<int64_t> {
    static PropertyList toPropertyList(int64_t value) { return PropertyList(value); }
    static int64_t fromPropertyList(const PropertyList& object) { return object.integerValue(); }
};

template<>
struct PropertyListConversion<double> {
    static PropertyList toPropertyList(double value) { return PropertyList(value); }
    static double fromPropertyList(const PropertyList& object) { return object.realValue(); }
};

template<>
struct PropertyListConversion<std::string> {
    static PropertyList toPropertyList(const std::string& value) { return PropertyList(value); }
    static std::string fromPropertyList(const PropertyList& object) { return object.stringValue(); }
};

template<>
struct PropertyListConversion<PropertyList::Data> {
    static PropertyList toPropertyList(const PropertyList::Data& value) { return PropertyList(value); }
    static PropertyList::Data fromPropertyList(const PropertyList& object) { return object.dataValue(); }
};

template<>
struct PropertyListConversion<PropertyList::Array> {
    static PropertyList toPropertyList(const PropertyList::Array& value) { return PropertyList(value); }
    static PropertyList::Array fromPropertyList(const PropertyList& object) { return object.arrayValue(); }
};

template<>
struct PropertyListConversion<PropertyList::Dictionary> {
    static PropertyList toPropertyList(const PropertyList::Dictionary& value) { return PropertyList(value); }
    static PropertyList::Dictionary fromPropertyList(const PropertyList& object) {
        return object.dictionaryValue();
    }
};

// Whether T can be kept in the store unchanged.
template<class T>
concept PropertyListConvertible = requires(const T& value, const PropertyList& object) {
    { PropertyListConversion<T>::toPropertyList(value) } -> std::convertible_to<PropertyList>;
    { PropertyListConversion<T>::fromPropertyList(object) } -> std::convertible_to<T>;
};
