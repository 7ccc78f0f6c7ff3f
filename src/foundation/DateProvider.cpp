#include "foundation/DateProvider.h"

#include "platform/core/Clock.h"

TimeInterval DateProvider::currentTimeIntervalFromReferenceDate() const {
    return SystemClock().now();
}
