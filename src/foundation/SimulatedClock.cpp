#include "foundation/SimulatedClock.h"

#include "platform/core/Clock.h"

const SimulatedClock::InternalClock& SimulatedClock::internalClock() {
    // Made once, also under concurrent first use; never written afterwards.
    static const InternalClock clock = [] {
        const TimeInterval start = Clock::system().now();
        return InternalClock{start, start, 1.0};
    }();
    return clock;
}

TimeInterval SimulatedClock::now() {
    const auto& clock = internalClock();
    return (Clock::system().now() - clock.systemTimeAtStart) * clock.speedFactor + clock.simulatedTimeAtStart;
}

std::chrono::system_clock::time_point SimulatedClock::nowAsDate() {
    const double since1970 = now() + kTimeIntervalSince1970;
    return std::chrono::system_clock::time_point(
        std::chrono::duration_cast<std::chrono::system_clock::duration>(
            std::chrono::duration<double>(since1970)));
}

double SimulatedClock::translateDurationForSystemClock(double duration) {
    return duration / internalClock().speedFactor;
}

std::shared_ptr<SmartTimerWrapper>
SimulatedClock::timerWithSimulatedTimeInterval(double interval, bool repeats,
                                               SmartTimerWrapper::Block block) {
    return SmartTimerWrapper::wrapTimer(interval / internalClock().speedFactor, repeats, std::move(block));
}

std::shared_ptr<SmartTimerWrapper>
SimulatedClock::timerWithSystemTimeInterval(double interval, bool repeats, SmartTimerWrapper::Block block) {
    return SmartTimerWrapper::wrapTimer(interval, repeats, std::move(block));
}
