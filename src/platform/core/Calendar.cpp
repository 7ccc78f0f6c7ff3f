/*
 * Converts between time intervals and local calendar fields, shifting by kTimeIntervalSince1970 to
 * reach the C library's epoch. Day boundaries are found by editing the fields and converting back,
 * so no day is assumed to last 24 hours.
 */
#include "platform/core/Calendar.h"

#include <cmath>
#include <ctime>

DateComponents Calendar::components(TimeInterval date) {
    // Floor, not truncation, keeps the fraction from going negative before the reference date:
    // -0.25 splits into -1 and 0.75.
    double whole = std::floor(date);
    std::time_t seconds = static_cast<std::time_t>(whole + kTimeIntervalSince1970);
    std::tm local{};
    localtime_r(&seconds, &local);
    DateComponents result;
    result.year = local.tm_year + 1900;
    result.month = local.tm_mon + 1;
    result.day = local.tm_mday;
    result.hour = local.tm_hour;
    result.minute = local.tm_min;
    result.second = local.tm_sec;
    result.fraction = date - whole;
    return result;
}

TimeInterval Calendar::date(const DateComponents& components) {
    std::tm local{};
    local.tm_year = components.year - 1900;
    local.tm_mon = components.month - 1;
    local.tm_mday = components.day;
    local.tm_hour = components.hour;
    local.tm_min = components.minute;
    local.tm_sec = components.second;
    // Leaves it to mktime to work out whether daylight saving applies on that date.
    local.tm_isdst = -1;
    std::time_t seconds = std::mktime(&local);
    return static_cast<double>(seconds) - kTimeIntervalSince1970 + components.fraction;
}

TimeInterval Calendar::startOfDay(TimeInterval date) {
    DateComponents day = components(date);
    day.hour = day.minute = day.second = 0;
    day.fraction = 0;
    return Calendar::date(day);
}

TimeInterval Calendar::startOfNextDay(TimeInterval date) {
    DateComponents day = components(date);
    // May give day 32, which mktime carries into the next month.
    day.day += 1;
    day.hour = day.minute = day.second = 0;
    day.fraction = 0;
    return Calendar::date(day);
}
