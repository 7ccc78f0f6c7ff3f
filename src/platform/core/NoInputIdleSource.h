#pragma once

#include "platform/core/IdleSource.h"

// The source used when the desktop offers no idle time: it reads as a user away
// for a day, so every tick stays passive.
class NoInputIdleSource : public IdleSource {
public:
    static constexpr uint64_t kIdleTimeNanoseconds = 86400ull * 1000 * 1000 * 1000;

    uint64_t idleTimeNanoseconds() override { return kIdleTimeNanoseconds; }
};
