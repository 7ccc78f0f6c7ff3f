#pragma once

#include "platform/core/Responder.h"
#include "platform/core/TimeInterval.h"

#include <cstdint>
#include <memory>

class Clock;
class IdleSource;
class StateMachine;
class TimerHandle;
class TimerScheduler;
class WakeSource;

// The heartbeat: every 0.25 s reads the idle time and sends the state machine
// an active tick (input within the last 0.25 s and another within the 8.5 s
// before) or a passive tick. A gap in which the program did not run (sleep,
// or the time since the last quit) reaches the state machine as sleeping
// ticks. The state machine is its next responder on the command route.
class ActivityMonitor : public Responder {
public:
    // Schedules the repeating timer (when a scheduler is given) and listens
    // to the wake source (when given).
    ActivityMonitor(IdleSource& idleSource, Clock& clock, TimerScheduler* scheduler, WakeSource* wakeSource);
    ~ActivityMonitor() override;

    void awakeFromNib();

    // One tick.
    void onTimer();
    // Delivers the time since the last regular tick as sleeping ticks.
    void onWake();
    // The launch sequence sets the stored quit time, then calls onWake.
    void setLastCalledTime(TimeInterval time) { lastCalled = time; }
    void start() {}
    void stop() {}

    TimeInterval getLastCalled() const { return lastCalled; }
    TimeInterval getLastTick() const { return lastTick; }
    int32_t getSuspectTicks() const { return suspectTicks; }

    // Connection made by the engine builder.
    StateMachine* stateMachine{nullptr};

private:
    IdleSource& m_idleSource;
    Clock& m_clock;
    WakeSource* m_wakeSource{nullptr};
    std::unique_ptr<TimerHandle> heartbeatTimer;
    TimeInterval lastCalled{0};
    int32_t suspectTicks{0};
    TimeInterval lastTick{0};
};
