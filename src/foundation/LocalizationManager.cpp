/*
 * Narrows the user's language list to supported codes and chooses German only when "de" comes
 * first. The default constructor passes the static lookup's result to the other one.
 */
#include "foundation/LocalizationManager.h"

#include <QLocale>

#include <algorithm>

LocalizationManager::LocalizationManager()
    : LocalizationManager(preferredLocalizations({"en", "de"})) {}

LocalizationManager::LocalizationManager(const std::vector<std::string>& preferred) {
    m_german = !preferred.empty() && preferred.front() == "de";
    m_english = !m_german;
}

std::vector<std::string>
LocalizationManager::preferredLocalizations(const std::vector<std::string>& available) {
    std::vector<std::string> result;
    for (const QString& language : QLocale::system().uiLanguages()) {
        // "de-CH" and "de-DE" both shorten to "de"; the second search below keeps it from being
        // listed twice.
        const std::string code = language.section(QLatin1Char('-'), 0, 0).toLower().toStdString();
        if (std::find(available.begin(), available.end(), code) != available.end() &&
            std::find(result.begin(), result.end(), code) == result.end())
            result.push_back(code);
    }
    // The order of `available` matters here: its first entry is the fallback.
    if (result.empty() && !available.empty())
        result.push_back(available.front());
    return result;
}
