/*
 * Makes the program a login item through a desktop entry in the user's autostart folder. The entry
 * file is the only state: isLaunchAtStartup() reads it anew, and toggleLaunchAtStartup() uses that
 * answer to remove the file or write it. Both build the Exec value with execValue(), so an entry
 * written here is recognised when read back. The overloads without arguments supply this process's
 * executable and the standard path.
 */
#include "app/LoginItem.h"

#include "platform/core/Bundle.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <system_error>

namespace fs = std::filesystem;

namespace {

// Characters that make an Exec argument need quotes. The percent sign is not among them, as it is
// doubled instead.
bool needsQuoting(char c) {
    static const std::string reserved = " \t\n\"'\\><~|&;$*?#()`";
    return reserved.find(c) != std::string::npos;
}

// The string-type escapes of desktop entries, applied after quoting.
std::string escapeString(const std::string& text) {
    std::string escaped;
    for (char c : text) {
        switch (c) {
        case '\\':
            escaped += "\\\\";
            break;
        case '\n':
            escaped += "\\n";
            break;
        case '\t':
            escaped += "\\t";
            break;
        case '\r':
            escaped += "\\r";
            break;
        default:
            escaped += c;
        }
    }
    return escaped;
}

std::string trimmed(const std::string& text) {
    const auto begin = text.find_first_not_of(" \t");
    if (begin == std::string::npos)
        return {};
    // A carriage return is cut only at the end, which lets lines ending in CR LF compare equal.
    const auto end = text.find_last_not_of(" \t\r");
    return text.substr(begin, end - begin + 1);
}

} // namespace

std::string LoginItem::autostartEntryPath() {
    // A relative XDG_CONFIG_HOME is invalid and ignored.
    const char* configHome = std::getenv("XDG_CONFIG_HOME");
    std::string base;
    if (configHome && configHome[0] == '/') {
        base = configHome;
    } else {
        const char* home = std::getenv("HOME");
        base = std::string(home ? home : "") + "/.config";
    }
    return base + "/autostart/ostrel.desktop";
}

// Quotes first and escapes the string afterwards, the reverse of how a reader undoes it. The path
// /opt/a$b becomes "/opt/a\$b" in quotes, and escapeString() then doubles the backslash:
// "/opt/a\\$b".
std::string LoginItem::execValue(const std::string& executable) {
    // An empty argument needs quotes to exist at all.
    bool quote = executable.empty();
    for (char c : executable)
        quote = quote || needsQuoting(c);

    std::string argument;
    if (quote)
        argument += '"';
    for (char c : executable) {
        // A single percent sign would begin a field code in an Exec line.
        if (c == '%') {
            argument += "%%";
            continue;
        }
        if (quote && (c == '"' || c == '`' || c == '$' || c == '\\'))
            argument += '\\';
        argument += c;
    }
    if (quote)
        argument += '"';
    return escapeString(argument);
}

std::string LoginItem::desktopEntry(const std::string& executable) {
    return "[Desktop Entry]\n"
           "Type=Application\n"
           "Name=Ostrel 5\n"
           "Comment=Break reminder\n"
           "Exec=" +
           execValue(executable) +
           "\n"
           "Terminal=false\n"
           "X-GNOME-Autostart-enabled=true\n";
}

bool LoginItem::isLaunchAtStartup() {
    return isLaunchAtStartup(Bundle::executablePath(), autostartEntryPath());
}

bool LoginItem::toggleLaunchAtStartup() {
    return toggleLaunchAtStartup(Bundle::executablePath(), autostartEntryPath());
}

// True only for an entry that starts exactly this executable: another path or extra arguments give
// a different Exec value. If a key is repeated, the last one counts.
bool LoginItem::isLaunchAtStartup(const std::string& executable, const std::string& entryPath) {
    if (executable.empty())
        return false;
    std::ifstream in(entryPath);
    if (!in)
        return false;
    // Only the keys of the [Desktop Entry] group count.
    bool inMainGroup = false;
    bool runsExecutable = false;
    bool hidden = false;
    std::string line;
    while (std::getline(in, line)) {
        line = trimmed(line);
        if (line.empty() || line[0] == '#')
            continue;
        if (line[0] == '[') {
            // Any other group header switches this off again, so an Exec line of a desktop action
            // is passed over.
            inMainGroup = line == "[Desktop Entry]";
            continue;
        }
        const auto equals = line.find('=');
        if (!inMainGroup || equals == std::string::npos)
            continue;
        const std::string key = trimmed(line.substr(0, equals));
        const std::string value = trimmed(line.substr(equals + 1));
        if (key == "Exec")
            runsExecutable = value == execValue(executable);
        else if (key == "Hidden")
            hidden = value == "true";
    }
    // Hidden=true marks an entry as deleted, so it counts as off even with the right Exec line.
    return runsExecutable && !hidden;
}

// Answers whether the change was made, not the new state. An entry that is hidden or names another
// executable counts as off, so toggling replaces it.
bool LoginItem::toggleLaunchAtStartup(const std::string& executable, const std::string& entryPath) {
    // Without its own path the program cannot name what to start.
    if (executable.empty())
        return false;
    std::error_code error;
    if (isLaunchAtStartup(executable, entryPath))
        return fs::remove(entryPath, error) && !error;

    // Written beside the entry and renamed into place: never half an entry.
    const fs::path target(entryPath);
    fs::create_directories(target.parent_path(), error);
    if (error)
        return false;
    // The name begins with a dot and does not end in .desktop, so a leftover is not taken for an
    // autostart entry.
    const fs::path incoming = target.parent_path() / ("." + target.filename().string() + "-" +
                                                      std::to_string(std::random_device()()));
    {
        std::ofstream out(incoming, std::ios::binary | std::ios::trunc);
        out << desktopEntry(executable);
        // Closed before the check, because a full disk may show only when the buffered text is
        // flushed.
        out.close();
        if (!out) {
            fs::remove(incoming, error);
            return false;
        }
    }
    fs::rename(incoming, target, error);
    // The old entry, if there was one, is still in place here; only the temporary file has to go.
    if (error) {
        std::error_code ignored;
        fs::remove(incoming, ignored);
        return false;
    }
    return true;
}
