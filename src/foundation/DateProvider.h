#pragma once

#include "foundation/DateProviderAPI.h"

// The system clock, read afresh at every access.
class DateProvider : public DateProviderAPI {
public:
    TimeInterval currentTimeIntervalFromReferenceDate() const override;
};
