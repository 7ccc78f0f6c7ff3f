#include "platform/core/SystemClock.h"

#include "platform/core/TickPath.h"

#include <ctime>

OSTREL_TICK_PATH TimeInterval SystemClock::now() const {
    // Read through libc, as the event loop reads its clock on every turn: the
    // tick, four times a second after a sleep, finds that code in the cache.
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    return double(now.tv_sec) + double(now.tv_nsec) * 1e-9 - kTimeIntervalSince1970;
}
