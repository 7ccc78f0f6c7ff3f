#pragma once

#include <cstdint>
#include <string>
#include <variant>

// A keyed value: nothing, a 32-bit integer, a boolean, a double or a string.
// The getters convert between kinds the way numbers and strings do in keyed
// access: "12" reads as 12, 2.9 as 2, nothing as 0, false or "".
class Value {
public:
    enum class Kind { None, Int, Bool, Double, String };

    Value() = default;
    Value(int32_t value)
        : m_value(value) {}
    Value(bool value)
        : m_value(value) {}
    Value(double value)
        : m_value(value) {}
    Value(std::string value)
        : m_value(std::move(value)) {}
    Value(const char* value)
        : m_value(std::string(value)) {}

    Kind kind() const { return static_cast<Kind>(m_value.index()); }
    bool isNone() const { return kind() == Kind::None; }
    bool isNumber() const { return kind() == Kind::Int || kind() == Kind::Bool || kind() == Kind::Double; }

    int32_t intValue() const {
        const int32_t* value = std::get_if<int32_t>(&m_value);
        return value ? *value : convertedInt();
    }
    bool boolValue() const {
        const bool* value = std::get_if<bool>(&m_value);
        return value ? *value : convertedBool();
    }
    double doubleValue() const;
    std::string stringValue() const;

    // Numbers compare by value whatever their kind; a number never equals a string.
    bool operator==(const Value& other) const;

private:
    int32_t convertedInt() const;
    bool convertedBool() const;

    std::variant<std::monostate, int32_t, bool, double, std::string> m_value;
};
