#include "engine/TimeManager.h"

#include "platform/core/TickPath.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace {

// Appends the number as printf's "%02d" writes it: at least two characters, a
// leading zero for 0 to 9, the sign counting as one. The status item formats
// a time on every tick, so this stays away from printf's machinery.
OSTREL_TICK_PATH void appendTwoDigits(std::string& text, int value) {
    if (value >= 0 && value < 10) {
        text += '0';
        text += char('0' + value);
        return;
    }
    char digits[16];
    auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    text.append(digits, end);
}

} // namespace

TimeManager& TimeManager::defaultManager() {
    static TimeManager manager;
    return manager;
}

OSTREL_TICK_PATH int32_t TimeManager::convertSecondsToTicks(double seconds) {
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

OSTREL_TICK_PATH std::string TimeManager::formatTimeInTicksWithMinutesAndSeconds(int32_t ticks) {
    int minutes = ticks / 240;
    int seconds = (ticks / 4) % 60;
    std::string text;
    appendTwoDigits(text, minutes > 0 ? minutes : 0);
    text += ':';
    appendTwoDigits(text, seconds > 0 ? seconds : 0);
    return text;
}

std::string TimeManager::formatTimeInTicks(int32_t ticks) {
    std::string text;
    appendTwoDigits(text, ticks / 14400);
    text += ':';
    appendTwoDigits(text, (ticks / 240) % 60);
    text += ':';
    appendTwoDigits(text, (ticks / 4) % 60);
    return text;
}
