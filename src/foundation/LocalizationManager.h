#pragma once

#include <functional>
#include <string>
#include <vector>

// Chooses between German and English by the user's preferred languages.
class LocalizationManager {
public:
    // The first of "en", "de" that the user prefers decides; English otherwise.
    LocalizationManager();
    // For tests: the answer of the preferred-localization lookup for {"en", "de"}.
    explicit LocalizationManager(const std::vector<std::string>& preferredLocalizations);

    virtual ~LocalizationManager() = default;
    virtual bool useGerman() const { return m_german; }

    // The localizations of `available` in the user's order of preference.
    static std::vector<std::string> preferredLocalizations(const std::vector<std::string>& available);

private:
    bool m_german = false;
    bool m_english = true;
};
