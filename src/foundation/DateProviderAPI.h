#pragma once

#include "platform/core/TimeInterval.h"

// The source of the current time, in seconds since 1 January 2001 UTC.
class DateProviderAPI {
public:
    virtual ~DateProviderAPI() = default;
    virtual TimeInterval currentTimeIntervalFromReferenceDate() const = 0;
};
