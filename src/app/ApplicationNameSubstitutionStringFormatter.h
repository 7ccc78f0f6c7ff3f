#pragma once

#include <optional>
#include <string>

// The name rewriting of ApplicationNameSubstitutionManager as a formatter for
// text fields.
class ApplicationNameSubstitutionStringFormatter {
public:
    // The rewritten text; none for none.
    std::optional<std::string> stringForObjectValue(const std::optional<std::string>& value) const;
    // The text itself is the object value; always succeeds.
    bool getObjectValue(std::optional<std::string>& value, const std::string& text) const;
    // There is no attributed form.
    std::nullopt_t attributedStringForObjectValue(const std::optional<std::string>&) const {
        return std::nullopt;
    }
};
