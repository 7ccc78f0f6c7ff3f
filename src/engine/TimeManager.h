#pragma once

#include <cstdint>
#include <string>

// Converts between seconds and ticks (0.25 s, the engine's unit of time) and
// formats tick counts for the status item, the break content and the
// preferences. Divisions truncate toward zero.
class TimeManager {
public:
    static TimeManager& defaultManager();

    // seconds × 4, truncated toward zero, saturating at the 32-bit limits.
    static int32_t convertSecondsToTicks(double seconds);
    // ticks × 0.25.
    static double convertTicksToSeconds(int32_t ticks);

    // "20′": whole minutes followed by a prime.
    static std::string formatTimeInTicksWithOnlyMinutes(int32_t ticks);
    // "04:10": whole minutes and the seconds within the minute, each 0 when not positive.
    static std::string formatTimeInTicksWithMinutesAndSeconds(int32_t ticks);
    // "01:00:59": hours, minutes within the hour, seconds within the minute; not clamped.
    static std::string formatTimeInTicks(int32_t ticks);
};
