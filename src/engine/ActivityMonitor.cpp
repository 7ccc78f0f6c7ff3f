/*
 * Samples the idle time on a repeating timer and sends the state machine one active or passive
 * tick per run. Input makes a tick active only if it follows earlier input closely. Separately,
 * lastCalled tracks the last regular run, so that onWake() can report how long the computer slept.
 */
#include "engine/ActivityMonitor.h"

#include "engine/StateMachine.h"
#include "engine/TimeManager.h"
#include "platform/core/Clock.h"
#include "platform/core/IdleSource.h"
#include "platform/core/TickPath.h"
#include "platform/core/TimerScheduler.h"
#include "platform/core/WakeSource.h"

namespace {

constexpr TimeInterval kTickInterval = 0.25;
constexpr TimeInterval kTickTolerance = 0.05;
constexpr double kActiveInputWindow = 8.5;
constexpr double kStallThreshold = 3.0;

} // namespace

ActivityMonitor::ActivityMonitor(IdleSource& idleSource, Clock& clock, TimerScheduler* scheduler,
                                 WakeSource* wakeSource)
    : m_idleSource(idleSource)
    , m_clock(clock)
    , m_wakeSource(wakeSource) {
    lastCalled = m_clock.now();
    suspectTicks = 0;
    if (scheduler)
        heartbeatTimer = scheduler->scheduleRepeating(kTickInterval, kTickTolerance, RunLoopMode::Default,
                                                      [this] { onTimer(); });
    if (m_wakeSource)
        m_wakeSource->onWake = [this] { onWake(); };
    lastTick = 0;
}

ActivityMonitor::~ActivityMonitor() {
    // Both callbacks capture this object and must be gone before it is.
    if (heartbeatTimer)
        heartbeatTimer->invalidate();
    if (m_wakeSource)
        m_wakeSource->onWake = nullptr;
}

void ActivityMonitor::awakeFromNib() {
    setNextResponder(stateMachine);
}

OSTREL_TICK_PATH void ActivityMonitor::onTimer() {
    double idleSeconds = double(m_idleSource.idleTimeNanoseconds()) / 1e9;
    TimeInterval now = m_clock.now();

    bool active = false;
    if (idleSeconds < kTickInterval) {
        // Compared before lastTick moves. After input at 100, input at 105 is active, but input at
        // 120 is passive because the gap of 15 exceeds 8.5; input at 120.25 is active again.
        active = !(now - lastTick > kActiveInputWindow);
        lastTick = now;
    }
    if (active)
        stateMachine->activeTick();
    else
        stateMachine->passiveTick();

    // After a long gap lastCalled is held, in case the timer runs before the wake notice. If it
    // stands at 1000 and the notice comes at 1601, all 601 seconds are reported. With no notice
    // for about 30 seconds' worth of ticks, the gap is dropped.
    if (now - lastCalled > kStallThreshold) {
        ++suspectTicks;
        if (suspectTicks >= TimeManager::convertSecondsToTicks(30.0)) {
            lastCalled = now;
            suspectTicks = 0;
        }
    } else {
        lastCalled = now;
    }
}

void ActivityMonitor::onWake() {
    int32_t ticks = TimeManager::convertSecondsToTicks(m_clock.now() - lastCalled);
    stateMachine->sleepingTicks(ticks);
    // Starting afresh here keeps the same sleep from being reported twice.
    lastCalled = m_clock.now();
    suspectTicks = 0;
}
