#pragma once

#include "platform/core/Clock.h"

// The wall clock.
class SystemClock : public Clock {
public:
    TimeInterval now() const override;
};
