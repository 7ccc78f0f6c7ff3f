#include "engine/DisabledForRestOfTodayState.h"

#include "platform/core/Calendar.h"

TimeInterval DisabledForRestOfTodayState::enableAt() {
    return Calendar::startOfDay(now()) + 87264.0;
}
