/*
 * Maps the system release to a small index, worked out once per process, and answers the dark-mode
 * question from a short-lived cache. The cache is one function-local static that isDarkMode and
 * setDarkModeSource share.
 */
#include "engine/MacOSXVersion.h"

#include "engine/DarkModeSource.h"
#include "platform/core/Clock.h"
#include "platform/core/Log.h"
#include "platform/core/TickPath.h"

#include <string>

namespace {

struct DarkModeCache {
    DarkModeSource* source{nullptr};
    Clock* clock{nullptr};
    double lastCheck{0};
    bool answer{false};
};

DarkModeCache& darkModeCache() {
    static DarkModeCache cache;
    return cache;
}

} // namespace

int32_t MacOSXVersion::indexForVersion(const Version& version) {
    if (version.major >= 11)
        return 7;
    // Minor 4 gives 0 and minor 10 gives 6; 10.15 would give 11, which is out of range and so
    // becomes 6.
    int index = version.minor - 4;
    if (index < 0 || index > 6)
        return 6;
    return index;
}

int32_t MacOSXVersion::version() {
    static const int32_t index = [] {
        Version running;
        debugPrint("OS X Version: " + std::to_string(running.major) + "." + std::to_string(running.minor) +
                   "." + std::to_string(running.patch));
        return indexForVersion(running);
    }();
    return index;
}

OSTREL_TICK_PATH bool MacOSXVersion::isDarkMode() {
    DarkModeCache& cache = darkModeCache();
    double now = cache.clock ? cache.clock->now() : Clock::system().now();
    // A check "in the future" (the clock was set back since) is no recent check:
    // without this the answer would stay as it was until the clock caught up.
    const double sinceCheck = now - cache.lastCheck;
    // A lastCheck of 0 means nothing has been asked yet, so the source is read whatever the clock
    // says.
    if (cache.lastCheck != 0 && sinceCheck >= 0 && sinceCheck <= 1.0)
        return cache.answer;
    cache.lastCheck = now;
    cache.answer = cache.source ? cache.source->isDarkMode() : false;
    return cache.answer;
}

void MacOSXVersion::setDarkModeSource(DarkModeSource* source, Clock* clock) {
    DarkModeCache& cache = darkModeCache();
    cache.source = source;
    cache.clock = clock;
    // Zeroing the time makes the next isDarkMode call ask the new source instead of repeating the
    // old one's answer.
    cache.lastCheck = 0;
    cache.answer = false;
}

DarkModeSource* MacOSXVersion::darkModeSource() {
    return darkModeCache().source;
}
