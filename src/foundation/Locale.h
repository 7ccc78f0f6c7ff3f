#pragma once

#include <optional>
#include <string>

// A locale by its identifier ("en_US", "de_CH", "zh_Hans_CN"); the region
// code is the two-letter (or three-digit) part after the language and script.
class Locale {
public:
    explicit Locale(std::string identifier);

    // The user's locale (from the environment, through Qt).
    static Locale current();

    const std::string& identifier() const { return m_identifier; }
    std::optional<std::string> regionCode() const;

    bool operator==(const Locale&) const = default;

private:
    std::string m_identifier;
};
