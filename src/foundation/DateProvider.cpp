/*
 * Answers from a temporary SystemClock, so the provider holds no state.
 */
#include "foundation/DateProvider.h"

#include "platform/core/Clock.h"
#include "platform/core/SystemClock.h"

TimeInterval DateProvider::currentTimeIntervalFromReferenceDate() const {
    return SystemClock().now();
}
