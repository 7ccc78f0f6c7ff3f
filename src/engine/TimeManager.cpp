#include "engine/TimeManager.h"

#include <cmath>
#include <cstdio>
#include <limits>

TimeManager& TimeManager::defaultManager() {
    static TimeManager manager;
    return manager;
}

int32_t TimeManager::convertSecondsToTicks(double seconds) {
    double ticks = std::trunc(seconds * 4.0);
    if (std::isnan(ticks))
        return 0;
    if (ticks >= double(std::numeric_limits<int32_t>::max()))
        return std::numeric_limits<int32_t>::max();
    if (ticks <= double(std::numeric_limits<int32_t>::min()))
        return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(ticks);
}

double TimeManager::convertTicksToSeconds(int32_t ticks) {
    return ticks * 0.25;
}

std::string TimeManager::formatTimeInTicksWithOnlyMinutes(int32_t ticks) {
    return std::to_string(ticks / 240) + "\u2032";
}

std::string TimeManager::formatTimeInTicksWithMinutesAndSeconds(int32_t ticks) {
    int minutes = ticks / 240;
    int seconds = (ticks / 4) % 60;
    char text[32];
    std::snprintf(text, sizeof text, "%02d:%02d", minutes > 0 ? minutes : 0, seconds > 0 ? seconds : 0);
    return text;
}

std::string TimeManager::formatTimeInTicks(int32_t ticks) {
    char text[48];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", ticks / 14400, (ticks / 240) % 60, (ticks / 4) % 60);
    return text;
}
