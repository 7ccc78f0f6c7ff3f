#pragma once

#include "foundation/ExactJsonParser.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

// The JSON text form of stored values: compact UTF-8 JSON as a default JSON
// encoder writes it (members in the value's own order, no spaces, a forward
// slash written as "\/", an absent optional as null, also at the top level), and
// strict reading. A value holding a number that is not finite, or text that is
// not UTF-8, cannot be encoded. Values give their JSON through to_json/from_json.
//
// Numbers are read exactly or not at all: a whole-number type takes only a
// number that stands exactly for a whole number in its range ("1.5",
// "3000000000" for 32 bits, "-1" for an unsigned type and "1e20" are not
// values of it); a floating-point type takes any number in its range. This
// holds for numbers, optionals, arrays and objects of them; a value's own
// from_json reads its members exactly through `exactly`.
class JsonText {
public:
    template<class T>
    static std::optional<std::string> encode(const T& value) {
        try {
            nlohmann::ordered_json json = toJson(value);
            if (!allNumbersFinite(json))
                return std::nullopt;
            return escapeSlashes(json.dump());
        } catch (const nlohmann::json::exception&) {
            return std::nullopt;
        }
    }

    // The value the text holds, or nullopt when the text is not JSON of T's
    // shape. For an optional T, the text null decodes to an absent value.
    template<class T>
    static std::optional<T> decode(const std::string& text) {
        auto json = ExactJsonParser::parse(text);
        if (!json)
            return std::nullopt;
        try {
            return fromJson<T>(*json);
        } catch (const nlohmann::json::exception&) {
            return std::nullopt;
        }
    }

    // The number as a T when it is exactly one (see above), else nothing.
    template<class T>
    requires std::is_arithmetic_v<T>
    static std::optional<T> exactly(const nlohmann::json& json) {
        if constexpr (std::is_same_v<T, bool>) {
            if (json.is_boolean())
                return json.get<bool>();
            return std::nullopt;
        } else if constexpr (std::is_integral_v<T>) {
            // Whole numbers within 64 bits are integers here (ExactJsonParser).
            if (json.is_number_unsigned()) {
                const auto value = json.get<uint64_t>();
                if (std::in_range<T>(value))
                    return T(value);
            } else if (json.is_number_integer()) {
                const auto value = json.get<int64_t>();
                if (std::in_range<T>(value))
                    return T(value);
            }
            return std::nullopt;
        } else {
            if (!json.is_number())
                return std::nullopt;
            const double value = json.get<double>();
            if (!std::isfinite(value) || std::abs(value) > double(std::numeric_limits<T>::max()))
                return std::nullopt;
            return T(value);
        }
    }

private:
    template<class T>
    struct IsOptional : std::false_type {};
    template<class U>
    struct IsOptional<std::optional<U>> : std::true_type {};

    template<class T>
    static nlohmann::ordered_json toJson(const T& value) {
        if constexpr (IsOptional<T>::value) {
            if (!value)
                return nullptr;
            return toJson(*value);
        } else if constexpr (std::is_constructible_v<nlohmann::ordered_json, const T&>) {
            // Members in the order the value writes them.
            return nlohmann::ordered_json(value);
        } else {
            // A value that writes only plain JSON objects (members sorted by name).
            nlohmann::json plain = value;
            return nlohmann::ordered_json::parse(plain.dump());
        }
    }

    template<class T>
    struct IsArray : std::false_type {};
    template<class U>
    struct IsArray<std::vector<U>> : std::true_type {};
    template<class T>
    struct IsObject : std::false_type {};
    template<class U>
    struct IsObject<std::map<std::string, U>> : std::true_type {};

    // Throws a JSON type error when the JSON is not of T's shape.
    template<class T>
    static T fromJson(const nlohmann::json& json) {
        if constexpr (IsOptional<T>::value) {
            if (json.is_null())
                return T();
            return T(fromJson<typename T::value_type>(json));
        } else if constexpr (std::is_arithmetic_v<T>) {
            if (auto value = exactly<T>(json))
                return *value;
            throw nlohmann::json::type_error::create(302, "the number does not fit the type exactly", &json);
        } else if constexpr (IsArray<T>::value) {
            if (!json.is_array())
                throw nlohmann::json::type_error::create(302, "an array was expected", &json);
            T result;
            for (const auto& element : json)
                result.push_back(fromJson<typename T::value_type>(element));
            return result;
        } else if constexpr (IsObject<T>::value) {
            if (!json.is_object())
                throw nlohmann::json::type_error::create(302, "an object was expected", &json);
            T result;
            for (const auto& [name, element] : json.items())
                result.emplace(name, fromJson<typename T::mapped_type>(element));
            return result;
        } else {
            return json.get<T>();
        }
    }

    static bool allNumbersFinite(const nlohmann::ordered_json& json) {
        if (json.is_number_float())
            return std::isfinite(json.get<double>());
        if (json.is_structured()) {
            for (const auto& element : json)
                if (!allNumbersFinite(element))
                    return false;
        }
        return true;
    }

    // A slash can stand only inside a string in JSON text, so every slash of the
    // compact text is one to escape.
    static std::string escapeSlashes(const std::string& text) {
        std::string escaped;
        escaped.reserve(text.size());
        for (char c : text) {
            if (c == '/')
                escaped += "\\/";
            else
                escaped += c;
        }
        return escaped;
    }
};
