/*
 * Works out a region from a locale identifier by splitting its text. current() takes the
 * identifier from Qt's system locale; regionCode() parses the stored text anew on each call and
 * leaves it unchanged.
 */
#include "foundation/Locale.h"

#include <QLocale>

#include <cctype>
#include <vector>

Locale::Locale(std::string identifier)
    : m_identifier(std::move(identifier)) {}

Locale Locale::current() {
    return Locale(QLocale::system().name().toStdString());
}

std::optional<std::string> Locale::regionCode() const {
    // Drop an encoding (".UTF-8") or modifier ("@euro").
    std::string id = m_identifier.substr(0, m_identifier.find_first_of(".@"));
    // "de_CH.UTF-8" has been cut to "de_CH" by now and splits into "de" and "CH".
    std::vector<std::string> parts;
    size_t start = 0;
    while (start <= id.size()) {
        size_t end = id.find_first_of("_-", start);
        if (end == std::string::npos)
            end = id.size();
        parts.push_back(id.substr(start, end - start));
        start = end + 1;
    }
    // The first part is the language; a four-letter script may follow.
    for (size_t i = 1; i < parts.size(); ++i) {
        // Only the second part can pass as a script: "zh_Hans_CN" skips "Hans" and answers "CN".
        const std::string& part = parts[i];
        if (part.size() == 4 && i == 1)
            continue;
        const bool letters =
            part.size() == 2 && std::isalpha((unsigned char)part[0]) && std::isalpha((unsigned char)part[1]);
        const bool digits = part.size() == 3 && std::isdigit((unsigned char)part[0]) &&
                            std::isdigit((unsigned char)part[1]) && std::isdigit((unsigned char)part[2]);
        if (letters || digits) {
            std::string code = part;
            for (char& c : code)
                c = char(std::toupper((unsigned char)c));
            return code;
        }
        // The first part after the optional script decides, so later parts are not searched.
        return std::nullopt;
    }
    return std::nullopt;
}
