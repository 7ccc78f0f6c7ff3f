#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

// The text for (table, key): what the translator hook answers, else the English default.
std::string localizedString(const std::string& table, const std::string& key,
                            const std::string& englishDefault);

using LocalizationHook =
    std::function<std::optional<std::string>(const std::string& table, const std::string& key)>;
void setLocalizationHook(LocalizationHook hook);

// Fills a format's placeholders by position: "%@", "%d", "%i", "%u", "%s", "%f",
// "%g" with optional length modifiers ("%ld"), a precision for reals ("%.1f"),
// and positional forms ("%2$@"). "%%" is a percent sign. Arguments are text and
// are inserted as they are; a real with a precision is rounded. A placeholder
// without an argument reads as empty. The format is never given to printf.
std::string formatPositional(const std::string& format, const std::vector<std::string>& args);
