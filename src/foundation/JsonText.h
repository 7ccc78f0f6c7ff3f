#pragma once

#include <nlohmann/json.hpp>

#include <cmath>
#include <optional>
#include <string>
#include <type_traits>

// The JSON text form of stored values: compact UTF-8 JSON as a default JSON
// encoder writes it (members in the value's own order, no spaces, a forward
// slash written as "\/", an absent optional as null, also at the top level), and
// strict reading. A value holding a number that is not finite, or text that is
// not UTF-8, cannot be encoded. Values give their JSON through to_json/from_json.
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
        try {
            auto json = nlohmann::json::parse(text);
            return fromJson<T>(json);
        } catch (const nlohmann::json::exception&) {
            return std::nullopt;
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
    static T fromJson(const nlohmann::json& json) {
        if constexpr (IsOptional<T>::value) {
            if (json.is_null())
                return T();
            return T(fromJson<typename T::value_type>(json));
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
