#pragma once

#include <cstdint>

class Clock;
class DarkModeSource;

// The engine's questions about the running system: its release family, and
// whether the desktop is dark (read at most once a second). On Linux the
// version source answers the release the rest of the system expects: 11.0,
// so everything gated on "11 or later" is on.
class MacOSXVersion {
public:
    struct Version {
        int major{11};
        int minor{0};
        int patch{0};
    };

    // The release index: 0 for 10.4 … 6 for 10.10 and later 10.x, 7 for 11 and later.
    static int32_t version();
    static int32_t indexForVersion(const Version& version);

    static bool isTiger() { return version() == 0; }
    static bool isLeopard() { return version() == 1; }
    static bool isLeopardOrLater() { return version() >= 1; }
    static bool isSnowLeopard() { return version() == 2; }
    static bool isSnowLeopardOrLater() { return version() >= 2; }
    static bool isLion() { return version() == 3; }
    static bool isLionOrLater() { return version() >= 3; }
    static bool isMountainLion() { return version() == 4; }
    static bool isMountainLionOrLater() { return version() >= 4; }
    static bool isYosemite() { return version() == 6; }
    static bool isYosemiteOrLater() { return version() >= 6; }
    static bool isBigSurOrLater() { return version() >= 7; }

    // The answer of the dark-mode source, asked again only when more than a
    // second has passed since the last check (or the clock was set back
    // since).
    static bool isDarkMode();
    // Where isDarkMode asks and which clock times the cache; clears the cache.
    // Without a source the answer is light.
    static void setDarkModeSource(DarkModeSource* source, Clock* clock);
    static DarkModeSource* darkModeSource();

    MacOSXVersion() = delete;
};
