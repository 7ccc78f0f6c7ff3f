#pragma once

#include <chrono>
#include <cstdint>

// An idle time as it was at one moment. As long as no input comes, it is
// that plus the time gone by since: how every idle source times a pause
// between the answers or reports it has.
struct IdleTimeAt {
    using Clock = std::chrono::steady_clock;

    Clock::time_point at;
    uint64_t nanoseconds{0};

    uint64_t now(Clock::time_point now) const {
        return nanoseconds + uint64_t(std::chrono::nanoseconds(now - at).count());
    }
};
