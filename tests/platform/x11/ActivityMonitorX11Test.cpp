#include "engine/ActivityMonitor.h"
#include "engine/BaseState.h"
#include "engine/StateMachine.h"
#include "platform/core/Clock.h"
#include "platform/core/ManualClock.h"
#include "platform/x11/X11IdleSource.h"

#include "support/ManualTimerScheduler.h"
#include "support/XvfbServer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

namespace {

// The current state of the machine, writing down each tick it is given.
class RecordingState : public BaseState {
public:
    std::string persistenceId() const override { return "RecordingState"; }
    void activeTick() override { ticks += 'A'; }
    void passiveTick() override { ticks += 'P'; }

    std::string ticks;
};

// The heartbeat on the real X server's idle time: xdotool gives the input, a
// manual clock the seconds between the inputs.
TEST(ActivityMonitorX11, LoneInputGivesAPassiveTickASecondWithinEightAndAHalfSecondsAnActiveOne) {
    XvfbServer server;
    ASSERT_TRUE(server.start()) << "Xvfb did not start";
    auto idleSource = X11IdleSource::open(server.displayName());
    ASSERT_TRUE(idleSource);
    ManualClock clock(1000);
    ManualTimerScheduler scheduler;
    RecordingState state;
    StateMachine machine;
    machine.currentState = &state;
    ActivityMonitor monitor(*idleSource, clock, &scheduler, nullptr);
    monitor.stateMachine = &machine;

    ASSERT_EQ(scheduler.timers().size(), 1u);
    EXPECT_DOUBLE_EQ(scheduler.timers()[0]->interval, 0.25);
    EXPECT_EQ(scheduler.timers()[0]->mode, RunLoopMode::Default)
        << "no ticks while a menu or modal dialog runs";

    struct Step {
        double secondsLater; // on the manual clock
        bool input;          // an xdotool input right before the tick
        char tick;
        const char* why;
    };
    const Step steps[] = {
        {0.25, false, 'P', "nobody touched the fresh server"},
        {0.25, true, 'P', "the first input after launch"},
        {1.0, true, 'A', "a second input within 8.5 s"},
        {0.25, false, 'P', "no input in the last 0.25 s"},
        {8.0, true, 'A', "another input 8.25 s after the last"},
        {10.0, true, 'P', "an input after a pause of more than 8.5 s"},
        {0.25, true, 'A', "and one right after it"},
    };
    std::string expected;
    int position = 10;
    for (const auto& step : steps) {
        if (step.input) {
            position += 17;
            std::string at = std::to_string(position);
            ASSERT_EQ(server.runClient({"xdotool", "mousemove", at, at}), 0);
            // The server's report of the input reaches the idle source's own
            // connection a moment after xdotool has returned.
            std::this_thread::sleep_for(std::chrono::milliseconds(30));
        } else {
            // Let the real idle time pass the 0.25 s line.
            std::this_thread::sleep_for(std::chrono::milliseconds(350));
        }
        clock.advance(step.secondsLater);
        scheduler.fire();
        expected += step.tick;
        ASSERT_EQ(state.ticks, expected) << step.why;
    }

    scheduler.fire(/* modalRunning */ true);
    EXPECT_EQ(state.ticks.size(), expected.size()) << "a modal session holds the heartbeat";
}

} // namespace
