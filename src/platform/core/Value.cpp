/*
 * Converts a Value, which holds nothing, an integer, a bool, a double or a string, to the type a
 * caller asks for. Each conversion switches on the kind and reads the matching alternative of
 * m_value. Strings go through lenient parsers that give 0 or false for text they cannot use and
 * report no error. Equality compares numbers by value across their kinds and everything else as
 * stored.
 */
#include "platform/core/Value.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

namespace {

// The range is checked first because casting NaN or a value out of range would be undefined.
// Inside it the fraction is dropped toward zero: -2.7 gives -2.
int32_t clampToInt32(double value) {
    if (std::isnan(value))
        return 0;
    if (value >= static_cast<double>(std::numeric_limits<int32_t>::max()))
        return std::numeric_limits<int32_t>::max();
    if (value <= static_cast<double>(std::numeric_limits<int32_t>::min()))
        return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(value);
}

size_t skipSpace(const std::string& text, size_t at) {
    while (at < text.size() && (text[at] == ' ' || text[at] == '\t' || text[at] == '\n' || text[at] == '\r'))
        ++at;
    return at;
}

// Leading whitespace, an optional sign, then digits; the rest is ignored.
int32_t parseInt(const std::string& text) {
    size_t at = skipSpace(text, 0);
    bool negative = false;
    if (at < text.size() && (text[at] == '+' || text[at] == '-'))
        negative = text[at++] == '-';
    int64_t magnitude = 0;
    for (; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at) {
        magnitude = magnitude * 10 + (text[at] - '0');
        // Stopping here keeps magnitude far from overflowing 64 bits, and the clamping below gives
        // the same result as for the full number: 99999999999 stops after ten digits at 9999999999
        // and becomes 2147483647.
        if (magnitude > (int64_t(1) << 32))
            break;
    }
    int64_t value = negative ? -magnitude : magnitude;
    if (value > std::numeric_limits<int32_t>::max())
        return std::numeric_limits<int32_t>::max();
    if (value < std::numeric_limits<int32_t>::min())
        return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(value);
}

double parseDouble(const std::string& text) {
    const char* begin = text.c_str();
    char* end = nullptr;
    double value = std::strtod(begin, &end);
    // strtod leaves end at begin when it finds no number. Text after a number is ignored, so 12abc
    // gives 12.
    return end == begin ? 0.0 : value;
}

// True for a leading "Y", "y", "T", "t" or a non-zero digit (after spaces, sign and zeros).
bool parseBool(const std::string& text) {
    // So -0012 is true, while 000 is false and so is 0.5, where the dot is the first character
    // after the zeros.
    size_t at = skipSpace(text, 0);
    if (at < text.size() && (text[at] == '+' || text[at] == '-'))
        ++at;
    while (at < text.size() && text[at] == '0')
        ++at;
    if (at >= text.size())
        return false;
    char c = text[at];
    return c == 'Y' || c == 'y' || c == 'T' || c == 't' || (c >= '1' && c <= '9');
}

// Sixteen significant digits, as numbers describe themselves: 0.1 gives "0.1", 1e12 gives "1000000000000".
std::string formatDouble(double value) {
    char buffer[64];
    int length = std::snprintf(buffer, sizeof buffer, "%.16g", value);
    // A negative length means that formatting failed; it is raised to 0 and gives an empty string.
    return std::string(buffer, static_cast<size_t>(std::max(length, 0)));
}

} // namespace

int32_t Value::convertedInt() const {
    switch (kind()) {
    case Kind::None:
        return 0;
    case Kind::Int:
        return std::get<int32_t>(m_value);
    case Kind::Bool:
        return std::get<bool>(m_value) ? 1 : 0;
    case Kind::Double:
        return clampToInt32(std::get<double>(m_value));
    case Kind::String:
        return parseInt(std::get<std::string>(m_value));
    }
    return 0;
}

bool Value::convertedBool() const {
    switch (kind()) {
    case Kind::None:
        return false;
    case Kind::Int:
        return std::get<int32_t>(m_value) != 0;
    case Kind::Bool:
        return std::get<bool>(m_value);
    case Kind::Double:
        return std::get<double>(m_value) != 0;
    case Kind::String:
        return parseBool(std::get<std::string>(m_value));
    }
    return false;
}

double Value::doubleValue() const {
    switch (kind()) {
    case Kind::None:
        return 0;
    case Kind::Int:
        return std::get<int32_t>(m_value);
    case Kind::Bool:
        return std::get<bool>(m_value) ? 1 : 0;
    case Kind::Double:
        return std::get<double>(m_value);
    case Kind::String:
        return parseDouble(std::get<std::string>(m_value));
    }
    return 0;
}

std::string Value::stringValue() const {
    switch (kind()) {
    case Kind::None:
        return {};
    case Kind::Int:
        return std::to_string(std::get<int32_t>(m_value));
    case Kind::Bool:
        return std::get<bool>(m_value) ? "1" : "0";
    case Kind::Double:
        return formatDouble(std::get<double>(m_value));
    case Kind::String:
        return std::get<std::string>(m_value);
    }
    return {};
}

bool Value::operator==(const Value& other) const {
    if (isNumber() && other.isNumber()) {
        // Without a double on either side the integers are compared directly. With one, both sides
        // become doubles, which hold each int32_t exactly, so the integer 1 equals 1.0.
        if (kind() != Kind::Double && other.kind() != Kind::Double)
            return intValue() == other.intValue();
        return doubleValue() == other.doubleValue();
    }
    // Different alternatives are unequal here, so the string "1" does not equal the integer 1.
    return m_value == other.m_value;
}
