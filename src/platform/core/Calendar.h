#pragma once

#include "platform/core/DateComponents.h"
#include "platform/core/TimeInterval.h"

// Local-time arithmetic over the C library, so the TZ environment is honoured.
class Calendar {
public:
    static DateComponents components(TimeInterval date);
    // Out-of-range fields are normalised (day 32 is the first of the next month).
    static TimeInterval date(const DateComponents& components);
    static TimeInterval startOfDay(TimeInterval date);
    static TimeInterval startOfNextDay(TimeInterval date);
};
