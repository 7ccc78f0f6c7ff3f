#pragma once

#include "foundation/SmartTimerWrapper.h"

#include "platform/core/TimeInterval.h"

#include <chrono>
#include <functional>
#include <memory>

// The time of animations and timing outside the engine: a simulated time
// running at a fixed speed factor (1.0 for the whole run) relative to the
// system clock, fixed at its first use. Durations and timer intervals pass
// through the factor. (The settable time sources of the engine are the
// platform's Clock classes; this one is never set.)
class SimulatedClock {
public:
    // Seconds since 1 January 2001 UTC.
    static TimeInterval now();
    static std::chrono::system_clock::time_point nowAsDate();
    // The system-clock length of a simulated duration.
    static double translateDurationForSystemClock(double duration);
    static std::shared_ptr<SmartTimerWrapper> timerWithSimulatedTimeInterval(double interval, bool repeats,
                                                                             SmartTimerWrapper::Block block);
    static std::shared_ptr<SmartTimerWrapper> timerWithSystemTimeInterval(double interval, bool repeats,
                                                                          SmartTimerWrapper::Block block);

private:
    struct InternalClock {
        TimeInterval systemTimeAtStart;
        TimeInterval simulatedTimeAtStart;
        double speedFactor;
    };
    static const InternalClock& internalClock();
};
