#pragma once

#include <chrono>
#include <cstdint>

// How long the user has not touched keyboard or mouse.
class IdleSource {
public:
    // The program's tick asks only whether input came within its quarter of a
    // second; sources that watch for pauses watch for this one.
    static constexpr std::chrono::milliseconds kWatchedPause{250};

    virtual ~IdleSource() = default;
    virtual uint64_t idleTimeNanoseconds() = 0;
};
