#pragma once

#include "platform/core/TimeInterval.h"

// A date broken down in local time (month 1..12, day 1..31).
struct DateComponents {
    int year{2001};
    int month{1};
    int day{1};
    int hour{0};
    int minute{0};
    int second{0};
    double fraction{0};

    bool operator==(const DateComponents&) const = default;
};

// Local-time arithmetic over the C library, so the TZ environment is honoured.
class Calendar {
public:
    static DateComponents components(TimeInterval date);
    // Out-of-range fields are normalised (day 32 is the first of the next month).
    static TimeInterval date(const DateComponents& components);
    static TimeInterval startOfDay(TimeInterval date);
    static TimeInterval startOfNextDay(TimeInterval date);
};
