/*
 * Checks how timer calls and wakes become active, passive or sleeping ticks. The fixture puts a
 * recording state behind a real state machine and monitor, and replaces time, idle time and the
 * timer with hand-driven ones, so no test waits. A test moves the clock, sets the idle time, calls
 * the monitor and reads what the recorder received.
 */
#include "engine/ActivityMonitor.h"
#include "engine/BaseState.h"
#include "engine/EngineContext.h"
#include "engine/StateMachine.h"
#include "platform/core/Clock.h"
#include "platform/core/ManualClock.h"
#include "support/ManualTimerScheduler.h"
#include "support/ScriptedIdleSource.h"

#include "platform/core/WakeSource.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

namespace {

// Writes down the ticks it is sent: "a" active, "p" passive, "s<n>" sleeping.
class TickRecorder : public BaseState {
public:
    std::string persistenceId() const override { return "TickRecorder"; }
    void activeTick() override { ticks.push_back("a"); }
    void passiveTick() override { ticks.push_back("p"); }
    void sleepingTicks(int32_t count) override { ticks.push_back("s" + std::to_string(count)); }
    std::vector<std::string> ticks;
};

class ActivityMonitorTest : public ::testing::Test {
protected:
    // Each object gets its target before its own awakeFromNib: the machine its current state, then
    // the monitor its machine.
    void SetUp() override {
        recorder.init(context);
        machine.currentState = &recorder;
        machine.awakeFromNib();
        monitor.stateMachine = &machine;
        monitor.awakeFromNib();
    }

    // One timer call after `seconds`, with the user idle for `idleSeconds`.
    std::string tick(double idleSeconds, double seconds = 0.25) {
        clock.advance(seconds);
        idle.setIdleSeconds(idleSeconds);
        monitor.onTimer();
        return recorder.ticks.back();
    }

    EngineContext context;
    TickRecorder recorder;
    StateMachine machine;
    ManualClock clock{800000000.0};
    ScriptedIdleSource idle;
    ManualTimerScheduler scheduler;
    WakeSource wake;
    // Declared last because it holds the sources above by reference; it is also destroyed first,
    // while the scheduler it stops its timer on still exists.
    ActivityMonitor monitor{idle, clock, &scheduler, &wake};
};

} // namespace

TEST_F(ActivityMonitorTest, SchedulesOneQuarterSecondTimerInTheDefaultMode) {
    ASSERT_EQ(scheduler.timers().size(), 1u);
    EXPECT_DOUBLE_EQ(scheduler.timers()[0]->interval, 0.25);
    EXPECT_DOUBLE_EQ(scheduler.timers()[0]->tolerance, 0.05);
    EXPECT_EQ(scheduler.timers()[0]->mode, RunLoopMode::Default);
    idle.setIdleSeconds(100);
    scheduler.fire();
    scheduler.fire(true);
    // The whole list is compared, so just one of the two firings may reach the monitor.
    EXPECT_EQ(recorder.ticks, (std::vector<std::string>{"p"}));
    EXPECT_EQ(idle.readCount(), 1) << "the idle time is read once a tick";
    EXPECT_EQ(monitor.nextResponder(), &machine);
}

TEST_F(ActivityMonitorTest, OnlyTheSecondInputWithinEightAndAHalfSecondsIsActive) {
    EXPECT_EQ(tick(0.0), "p") << "the first input after launch";
    EXPECT_EQ(tick(0.1), "a");
    // Ten seconds pass without input here. The next call adds no time, so its input comes 10 s
    // after the one at the second tick and counts as a first input again.
    EXPECT_EQ(tick(5.0, 10.0), "p");
    EXPECT_EQ(tick(0.0, 0.0), "p") << "an input 10 s after the previous one";
    EXPECT_EQ(tick(0.0), "a") << "and another 0.25 s later";
}

TEST_F(ActivityMonitorTest, AnIdleTimeOfAQuarterSecondIsPassiveAndKeepsTheLastInput) {
    tick(0.0);
    TimeInterval lastInput = monitor.getLastTick();
    EXPECT_EQ(tick(0.25), "p");
    EXPECT_EQ(monitor.getLastTick(), lastInput);
    // The limit is inclusive. These steps are multiples of a quarter, which a double holds exactly
    // at this size, so 8.5 can be tested on the dot.
    EXPECT_EQ(tick(0.0, 8.25), "a") << "8.5 s after the last input";
    EXPECT_EQ(tick(0.0, 8.75), "p") << "more than 8.5 s after the last input";
}

TEST_F(ActivityMonitorTest, AStalledTimerKeepsTheTimeBeforeTheStallForThirtySeconds) {
    tick(100);
    TimeInterval beforeStall = clock.now();
    // This is the first suspect call and the loop adds 118, which makes 119. The 120th, 30 s at
    // 0.25 s a call, gives up waiting for a wake and accepts the current time.
    tick(100, 10.0);
    for (int call = 2; call <= 119; ++call)
        tick(100);
    EXPECT_EQ(monitor.getLastCalled(), beforeStall);
    EXPECT_EQ(monitor.getSuspectTicks(), 119);
    tick(100);
    EXPECT_EQ(monitor.getLastCalled(), clock.now());
    EXPECT_EQ(monitor.getSuspectTicks(), 0);
}

TEST_F(ActivityMonitorTest, AWakeAfterAStallReportsTheWholeGap) {
    tick(100);
    tick(100, 600.0);
    for (int call = 0; call < 50; ++call)
        tick(100);
    // Goes through the wake source, which also shows that the monitor listens to it. Fifty calls
    // are fewer than 120, so the time before the stall is still kept.
    wake.onWake();
    // 600 s of sleep, then 50 calls of 0.25 s.
    EXPECT_EQ(recorder.ticks.back(), "s" + std::to_string(2400 + 50));
    EXPECT_EQ(monitor.getLastCalled(), clock.now());
}

TEST_F(ActivityMonitorTest, AWakeRightAfterATickIsAlmostNoGap) {
    tick(100);
    clock.advance(0.3);
    monitor.onWake();
    // 0.3 s is 1.2 ticks, cut to 1. The second wake finds no time passed, as the first moved the
    // last call to now.
    EXPECT_EQ(recorder.ticks.back(), "s1");
    monitor.onWake();
    EXPECT_EQ(recorder.ticks.back(), "s0");
}

TEST_F(ActivityMonitorTest, TheFirstLaunchGapIsTheLargestTickCount) {
    // From 0 to 800000000 s is 3.2 billion ticks, more than an int32_t holds, so the count stops
    // at the maximum.
    monitor.setLastCalledTime(0.0);
    monitor.onWake();
    EXPECT_EQ(recorder.ticks.back(), "s" + std::to_string(std::numeric_limits<int32_t>::max()));
}

TEST_F(ActivityMonitorTest, AClockSetBackGivesNegativeSleepingTicks) {
    tick(100);
    clock.advance(-60);
    monitor.onWake();
    // -60 s at four ticks a second is -240: the monitor passes the sign on and leaves it to the
    // states to deal with.
    EXPECT_EQ(recorder.ticks.back(), "s-240");
}

TEST_F(ActivityMonitorTest, StopsTheTimerWhenDestroyed) {
    {
        // The constructor alone schedules a timer, without awakeFromNib, and a null wake source is
        // accepted.
        ActivityMonitor other(idle, clock, &scheduler, nullptr);
        EXPECT_EQ(scheduler.validTimerCount(), 2);
    }
    EXPECT_EQ(scheduler.validTimerCount(), 1);
}
