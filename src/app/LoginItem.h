#pragma once

#include <string>

// Whether the program starts when the user logs in: an XDG autostart entry,
// ${XDG_CONFIG_HOME:-~/.config}/autostart/ostrel.desktop, that runs this
// executable. The first launch makes the program a login item with
//     if (!LoginItem::isLaunchAtStartup()) LoginItem::toggleLaunchAtStartup();
class LoginItem {
public:
    // True when the entry exists, is not hidden and runs this executable.
    static bool isLaunchAtStartup();
    // Removes the entry when there is one for this executable, else writes it.
    // False when the file could not be written or removed.
    static bool toggleLaunchAtStartup();

    // The same for a given executable and entry file.
    static bool isLaunchAtStartup(const std::string& executable, const std::string& entryPath);
    static bool toggleLaunchAtStartup(const std::string& executable, const std::string& entryPath);

    static std::string autostartEntryPath();
    // The entry's text for the executable.
    static std::string desktopEntry(const std::string& executable);
    // The Exec= value that runs the executable without arguments: quoted when
    // it holds reserved characters, "%" doubled, then string-escaped.
    static std::string execValue(const std::string& executable);

    LoginItem() = delete;
};
