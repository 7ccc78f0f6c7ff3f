#pragma once

#include <nlohmann/json.hpp>

#include <optional>
#include <string>

// Strict JSON reading that keeps numbers exact: a number written with a
// fraction or an exponent that stands exactly for a whole number within 64
// bits ("11.0", "1e2") is read as that integer; every other one stays a
// floating-point number, so a reader that wants an integer can refuse it
// rather than take a rounded or truncated value ("1.5", "1e20",
// "-9223372036854775809", "1.00000000000000000001").
class ExactJsonParser {
public:
    // Nothing when the text is not JSON.
    static std::optional<nlohmann::json> parse(const std::string& text);

    // The integer a JSON number's text stands for exactly, when there is one
    // within 64 bits (signed for a negative one, unsigned otherwise).
    static std::optional<nlohmann::json> integerOf(const std::string& numberText);
};
