#include "platform/core/Clock.h"

#include <chrono>

Clock& Clock::system() {
    static SystemClock clock;
    return clock;
}

TimeInterval SystemClock::now() const {
    auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
    return std::chrono::duration<double>(sinceEpoch).count() - kTimeIntervalSince1970;
}
