#include "engine/DisabledForRestOfTodayState.h"

#include "platform/core/Calendar.h"

TimeInterval DisabledForRestOfTodayState::enableAt() {
    // Counted on the calendar, not in seconds: the day may have 23 or 25 hours.
    DateComponents reenable = Calendar::components(now());
    reenable.day += 1;
    reenable.hour = 0;
    reenable.minute = 14;
    reenable.second = 24;
    reenable.fraction = 0;
    return Calendar::date(reenable);
}
