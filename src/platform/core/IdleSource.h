#pragma once

#include <chrono>
#include <cstdint>

// How long the user has not touched keyboard or mouse.
class IdleSource {
public:
    // The program's tick asks only whether input came within its quarter of a
    // second: the shortest pause worth watching for.
    static constexpr std::chrono::milliseconds kWatchedPause{250};
    // After a pause this long a source may stop asking and wait to be told of
    // the next input. Being told wakes the program, which costs about as much
    // as a few seconds of asking; a user who touches something every second
    // or two then costs no wake-up, and one who paused this long usually goes
    // on pausing.
    static constexpr std::chrono::milliseconds kLongPause{3000};

    virtual ~IdleSource() = default;
    virtual uint64_t idleTimeNanoseconds() = 0;
};
