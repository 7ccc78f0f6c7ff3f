/*
 * Drives a launched engine tick by tick and checks how work turns into a countdown, a break and
 * work again. Activity and idleness come in through activeTicks and passiveTicks, menu commands
 * through send, and time asleep through sleepingTicks. Results are read from the current state and
 * sub-state, from the keyed parameters, and from record, which gathers messages, sounds and window
 * events. Expected numbers rest on the defaults: 4800 ticks of work, a 1200-tick break and a top
 * activity level of 480, at four ticks to the second.
 */
#include "EngineFixture.h"
#include "WorkingTickWrites.h"

#include "engine/ActiveSubStateOfWorkingState.h"
#include "engine/BreakState.h"
#include "engine/CountdownSubStateOfWorkingState.h"
#include "engine/DisabledFor2HoursState.h"
#include "engine/DisplayStretchSubStateOfBreakState.h"
#include "engine/MicroBreakSubStateOfWorkingState.h"
#include "engine/TakingBreakSubStateOfBreakState.h"

#include <limits>
#include <map>

namespace {

class WorkingStateTest : public EngineFixture {
protected:
    // The engine is launched before each test body, so tests begin in the working state with its
    // active sub-state. The base SetUp must come first because launch() works on the engine it
    // prepares.
    void SetUp() override {
        EngineFixture::SetUp();
        launch();
    }

    // Sets parameters as the preferences would, then reads them into the mirrors.
    void setParams(std::initializer_list<std::pair<const char*, Value>> values) {
        // The whole group is stored before the single reload below, so values that belong
        // together, such as elapsedTicks and extraTime, are taken up together.
        for (const auto& [key, value] : values)
            working().setValue(key, value);
        working().prepareParameters();
    }

    // Tests compare this pointer with the addresses of the engine's own sub-state objects, so they
    // check which object is current.
    BaseState* subState() { return working().getCurrentSubState(); }
};

} // namespace

TEST_F(WorkingStateTest, TheLaunchGapOfTheFirstLaunchIsAnInformalBreak) {
    // The qualified calls skip this class's SetUp and with it launch(), leaving a fresh engine on
    // which the two launch steps are run by hand. The record then holds just the message those
    // steps produce.
    EngineFixture::TearDown();
    EngineFixture::SetUp();
    engine->loadDefaults();
    engine->deliverTimeSinceLastQuit();
    ASSERT_EQ(record.messages.size(), 1u);
    EXPECT_EQ(record.messages[0].text, "Informal break detected.");
    EXPECT_EQ(record.messages[0].identifier, "informal break detected message");
    EXPECT_EQ(record.messages[0].doNotRepeatFor, 120);
    // Muted by default: shown without its sound.
    EXPECT_FALSE(record.messages[0].playAudioPrompt);
    EXPECT_EQ(current(), &working());
    EXPECT_EQ(subState(), &engine->activeState());
}

TEST_F(WorkingStateTest, WorkThenIdleGivesTheCountdownAndTheBreakAfterSixtyIdleTicks) {
    activeTicks(4800);
    EXPECT_EQ(workingParam("elapsedTicks"), 4800);
    EXPECT_EQ(subState(), &engine->activeState());
    // The break becomes due on the first idle tick only.
    passiveTicks(1);
    EXPECT_EQ(subState(), &engine->countdownState());
    ASSERT_FALSE(record.messages.empty());
    EXPECT_EQ(record.messages.back().identifier, "break start after inactivity message");
    EXPECT_EQ(record.messages.back().text,
              "The break will start as soon as you have been inactive for 15 consecutive seconds.");
    // The tick that opened the countdown is not one of its 60, so the break starts on the 61st
    // idle tick. That first tick still counted as work, hence 4801, and the clock then stands.
    passiveTicks(59);
    EXPECT_EQ(current(), &working());
    EXPECT_EQ(workingParam("elapsedTicks"), 4801);
    passiveTicks(1);
    EXPECT_EQ(current(), &engine->breakState());
    EXPECT_TRUE(record.has("fadeIn"));
    EXPECT_TRUE(record.has("sound WhenTheBreakStarts"));
}

TEST_F(WorkingStateTest, CountdownAppendsTheShortcutHints) {
    // The hints follow the sentence directly, so the line break has to be part of the hint text
    // itself.
    record.hints = "\nPress Ctrl+1 to delay break for another minute.";
    activeTicks(4800);
    passiveTicks(1);
    EXPECT_EQ(record.messages.back().text,
              "The break will start as soon as you have been inactive for 15 consecutive seconds.\n"
              "Press Ctrl+1 to delay break for another minute.");
}

TEST_F(WorkingStateTest, BreakStartsAtOnceWhenTheUserWasAlreadyIdleForTenTicks) {
    struct Case {
        int activeBefore;
        bool startsAtOnce;
    };
    // The clock keeps running through the first idle ticks, so the break is
    // due after 4800 − activeBefore idle ticks.
    for (Case c : {Case{4790, true}, Case{4791, false}}) {
        // Each case needs its own engine, since the first one ends inside a break.
        EngineFixture::TearDown();
        EngineFixture::SetUp();
        launch();
        // With 4790 the tenth idle tick reaches 4800 and the break starts without a countdown.
        // With 4791 just nine idle ticks have passed by then, so the countdown and its message
        // come first.
        activeTicks(c.activeBefore);
        passiveTicks(4800 - c.activeBefore);
        EXPECT_EQ(current() == &engine->breakState(), c.startsAtOnce) << c.activeBefore;
        EXPECT_EQ(record.has("message break start after inactivity message"), !c.startsAtOnce);
    }
}

TEST_F(WorkingStateTest, CountdownNeedsSixtyIdleTicksInARow) {
    activeTicks(4800);
    passiveTicks(1);
    passiveTicks(59);
    // One active tick cancels the 59 idle ticks before it, so the count begins again and needs
    // another full 60.
    activeTicks(1);
    passiveTicks(59);
    EXPECT_EQ(current(), &working());
    EXPECT_EQ(workingParam("elapsedTicks"), 4801) << "the work clock stands in the countdown";
    passiveTicks(1);
    EXPECT_EQ(current(), &engine->breakState());
}

// Passing 4800 is not enough by itself: without an idle tick the active sub-state stays and the
// clock goes on to 5000.
TEST_F(WorkingStateTest, UninterruptedWorkPassesTheInterval) {
    activeTicks(5000);
    EXPECT_EQ(workingParam("elapsedTicks"), 5000);
    EXPECT_EQ(subState(), &engine->activeState());
}

TEST_F(WorkingStateTest, WholeBreakWithTheDefaults) {
    int breakTick = -1;
    // The record holds a pointer to this counter, so the content events below carry the value it
    // has when they happen.
    record.stamp = &breakTick;
    activeTicks(4800);
    passiveTicks(60);
    // Set before the tick that opens the break, so that the opening events are stamped 0.
    breakTick = 0;
    passiveTicks(1);
    ASSERT_EQ(current(), &engine->breakState());
    int endedAt = -1;
    // The bound of 1300 lies beyond the 1200-tick break: if the break failed to end, the loop
    // would still stop and endedAt would stay -1. The counter is raised before its tick so that
    // events get that tick's number.
    while (breakTick < 1300 && current() == &engine->breakState()) {
        ++breakTick;
        passiveTicks(1);
        if (current() != &engine->breakState())
            endedAt = breakTick;
    }
    std::vector<std::string> content;
    for (const std::string& event : record.events)
        if (event.find(" @") != std::string::npos || event.find(" tab") != std::string::npos)
            content.push_back(event);
    // The steps are 121 ticks apart: stretches at 0, 121 and 242, a tip at 363, and at 484 the
    // taking-break tab, after which no further content follows until the end at 1200.
    EXPECT_EQ(content, (std::vector<std::string>{"stretches tab @0", "next stretch @0", "next stretch @121",
                                                 "next stretch @242", "tips tab @363", "next tip @363",
                                                 "taking break tab @484"}));
    EXPECT_EQ(endedAt, 1200);
    EXPECT_EQ(current(), &working());
    EXPECT_EQ(subState(), &engine->activeState());
    EXPECT_EQ(workingParam("elapsedTicks"), 0);
    EXPECT_EQ(record.count("sound InbetweenStretches"), 3);
    EXPECT_EQ(record.count("sound InbetweenTips"), 1);
    EXPECT_TRUE(record.has("sound WhenTheBreakEnds"));
    EXPECT_LT(record.indexOf("sound WhenTheBreakEnds"), record.indexOf("fadeOut"));
}

TEST_F(WorkingStateTest, TakeBreakNowActivatesTheApplicationAndStartsTheBreak) {
    activeTicks(10);
    EXPECT_TRUE(send("takeBreakNow:"));
    EXPECT_EQ(current(), &engine->breakState());
    // The order is part of the contract: the application is activated before the fade-in begins.
    EXPECT_LT(record.indexOf("activate app"), record.indexOf("fadeIn"));
    EXPECT_FALSE(record.activityWindowVisible);
}

TEST_F(WorkingStateTest, SkipBreakStartsAFreshWorkPeriod) {
    activeTicks(4800);
    passiveTicks(1);
    // Sent from within the countdown, the command resets the clock from 4801 as well as the
    // activity level, then goes back to the active sub-state.
    EXPECT_TRUE(send("skipBreak:"));
    EXPECT_EQ(subState(), &engine->activeState());
    EXPECT_EQ(workingParam("elapsedTicks"), 0);
    EXPECT_EQ(workingParam("activityLevel"), 0);
}

TEST_F(WorkingStateTest, ActivationKeepsASettingChangedSinceTheLastTick) {
    activeTicks(10);
    // The preferences write through the keyed interface between two ticks.
    working().setValue("intervalBetweenBreaks", Value(int32_t(6000)));
    working().setValue("showActivityMonitor", Value(true));
    // The two writes above were not followed by prepareParameters, so the mirrors may still hold
    // the old values when the command starts a work period. Writing those back at this point would
    // undo the new interval of 6000.
    send("skipBreak:");
    EXPECT_EQ(workingParam("intervalBetweenBreaks"), 6000);
    EXPECT_TRUE(working().valueForKey("showActivityMonitor").boolValue());
    EXPECT_TRUE(record.activityWindowVisible);
}

TEST_F(WorkingStateTest, SwitchAppsHidesTheActiveApplicationWhenWorkResumes) {
    record.applicationActive = true;
    send("skipBreak:");
    EXPECT_TRUE(record.has("hide app"));
    record.clear();
    record.applicationActive = true;
    // The first half relies on switchApps being on by default; with it off, the same command
    // leaves the application in front.
    defaults->setBool("switchApps", false);
    send("skipBreak:");
    EXPECT_FALSE(record.has("hide app"));
}

TEST_F(WorkingStateTest, DelaysAreCappedAtFiveMinutes) {
    struct Case {
        std::vector<const char*> commands;
        int32_t extraTime;
        int messages;
    };
    // One minute is 240 ticks and the limit is 1200. Reaching the limit exactly gives no message:
    // the first five single minutes are silent, and the sixth, which would make 1440, is cut back
    // and reported.
    const Case cases[] = {
        {{"add5Minutes:"}, 1200, 0},
        {{"add5Minutes:", "add5Minutes:"}, 1200, 1},
        {{"add1Minute:", "add1Minute:", "add1Minute:", "add1Minute:", "add1Minute:", "add1Minute:"}, 1200, 1},
        {{"add1Minute:"}, 240, 0},
    };
    for (const Case& c : cases) {
        // Starting a new work period clears extraTime, so the delays of one case do not add to the
        // next.
        send("skipBreak:");
        record.clear();
        for (const char* command : c.commands)
            send(command);
        EXPECT_EQ(workingParam("extraTime"), c.extraTime);
        EXPECT_EQ(record.count("message maximum of 5 minute delay reached message"), c.messages);
    }
}

TEST_F(WorkingStateTest, DelayAtTheLimitShowsTheMessageOnce) {
    // 1000 + 240 would be 1240, so the delay is granted in part, up to 1200, and the message is
    // shown.
    setParams({{"extraTime", Value(int32_t(1000))}});
    send("add1Minute:");
    EXPECT_EQ(workingParam("extraTime"), 1200);
    ASSERT_EQ(record.messages.size(), 1u);
    EXPECT_EQ(record.messages[0].text, "You have reached the maximum delay of 5 minutes.");
    EXPECT_EQ(record.messages[0].doNotRepeatFor, 10);
    EXPECT_TRUE(record.messages[0].playAudioPrompt);
}

TEST_F(WorkingStateTest, DelayDuringTheCountdownReturnsToWork) {
    activeTicks(4800);
    passiveTicks(1);
    ASSERT_EQ(subState(), &engine->countdownState());
    // The clock stands at 4801 and the delay moves the due time to 5040. One idle tick makes 4802,
    // 239 active ticks make 5041, and the next idle tick finds the break due.
    send("add1Minute:");
    EXPECT_EQ(subState(), &engine->activeState());
    // The break is due again once the delay has been worked.
    passiveTicks(1);
    EXPECT_EQ(subState(), &engine->activeState());
    activeTicks(239);
    passiveTicks(1);
    EXPECT_EQ(subState(), &engine->countdownState());
}

TEST_F(WorkingStateTest, WorkClockKeepsRunningStandsAndRunsBackwardsWhileIdle) {
    activeTicks(100);
    std::vector<int32_t> clockAfter;
    for (int i = 1; i <= 45; ++i) {
        passiveTicks(1);
        clockAfter.push_back(workingParam("elapsedTicks"));
    }
    // Index n holds the clock after idle tick n + 1, so index 19 is the 20th tick: 100 + 20 = 120.
    // Index 44 is the fifth tick of the backward run: 120 - 5 = 115.
    EXPECT_EQ(clockAfter[19], 120) << "the 20th idle tick still counts";
    EXPECT_EQ(clockAfter[20], 120);
    EXPECT_EQ(clockAfter[39], 120) << "ticks 21 to 40 leave the clock";
    EXPECT_EQ(clockAfter[40], 119) << "from the 41st the clock runs back";
    EXPECT_EQ(clockAfter[44], 115);
}

TEST_F(WorkingStateTest, WorkClockRunningBackwardsStopsAtZero) {
    activeTicks(2);
    // The clock climbs to 22 over 20 idle ticks, stands for 20, and then has 30 ticks to run back,
    // eight more than it holds.
    passiveTicks(70);
    EXPECT_EQ(workingParam("elapsedTicks"), 0);
}

TEST_F(WorkingStateTest, WithoutTheKeepsRunningRuleIdleTicksAlwaysCount) {
    // Switching the rule off also removes the standing and backward phases. With it on, 60 idle
    // ticks would lead from 10 up to 30 and back to 10; here they all add.
    setParams({{"clockKeepsRunningActive", Value(false)}});
    activeTicks(10);
    passiveTicks(60);
    EXPECT_EQ(workingParam("elapsedTicks"), 70);
}

TEST_F(WorkingStateTest, BackwardsDelayIsNeverShorterThanTheKeepsRunningDelay) {
    // Raising this delay above the backwards delay pulls the latter up with it, from 40 to 80. The
    // link works one way: lowering the first to 8 leaves the second at 80.
    working().setValue("clockKeepsRunningDelay", Value(int32_t(80)));
    EXPECT_EQ(workingParam("clockRunsBackwardsDelay"), 80);
    working().setValue("clockKeepsRunningDelay", Value(int32_t(8)));
    EXPECT_EQ(workingParam("clockRunsBackwardsDelay"), 80);
}

TEST_F(WorkingStateTest, LongIdleSpellIsAnInformalBreak) {
    activeTicks(1500);
    record.clear();
    // The informal break is detected once the idle time lasts a whole break.
    passiveTicks(1199);
    EXPECT_FALSE(record.has("message informal break detected message"));
    passiveTicks(1);
    EXPECT_TRUE(record.has("message informal break detected message"));
    EXPECT_EQ(workingParam("elapsedTicks"), 0);
}

TEST_F(WorkingStateTest, NoInformalBreakOnceTheClockHasRunBackToZero) {
    // From 400 the clock rises to 420 and is back at zero after 460 idle ticks, well before the
    // 1200 that make a break, so no work is left for an informal break to end.
    activeTicks(400);
    record.clear();
    passiveTicks(1300);
    EXPECT_FALSE(record.has("message informal break detected message"));
}

TEST_F(WorkingStateTest, GaugeRoundsToTheNearestWholeNumber) {
    struct Case {
        int32_t level;
        double gauge;
        const char* zone;
        const char* dockImage;
    };
    // The gauge is level * 30 / 480, one step for 16 levels: 401 gives 25.06 and reads 25, while
    // 424 gives 26.5 and rounds up to 27. Gauges 20 and 25 are yellow, 26 is red, and 30 is
    // danger, which shares the red dock image.
    const Case cases[] = {
        {240, 15, "green", "ost5_macos_tahoe"},
        {320, 20, "yellow", "Yellow"},
        {401, 25, "yellow", "Yellow"},
        {403, 25, "yellow", "Yellow"},
        {416, 26, "red", "Red"},
        {424, 27, "red", "Red"},
        {480, 30, "danger", "Red"},
        {0, 0, "green", "ost5_macos_tahoe"},
    };
    for (const Case& c : cases) {
        setParams({{"activityLevel", Value(c.level)}});
        // updateParameters works out the gauge from the level, and the mirrors are then loaded
        // again before the zone is asked for.
        working().updateParameters();
        working().prepareParameters();
        EXPECT_DOUBLE_EQ(working().valueForKey("computedActivityValue").doubleValue(), c.gauge) << c.level;
        // Danger is asked before red, so a gauge of 30 gets the narrower name whatever the red
        // test says of it.
        std::string zone = working().isInDangerZone()   ? "danger"
                           : working().isInRedZone()    ? "red"
                           : working().isInYellowZone() ? "yellow"
                                                        : "green";
        EXPECT_EQ(zone, c.zone) << c.level;
        EXPECT_EQ(working().getApplicationIcon(), Image::named(c.dockImage)) << c.level;
    }
}

TEST_F(WorkingStateTest, ActivityLevelStaysWithinItsRange) {
    // 500 ticks would pass the maximum by 20 and are held at 480. At the other end, idle ticks
    // after the reset to 0 do not take the level below it.
    activeTicks(500);
    EXPECT_EQ(workingParam("activityLevel"), 480);
    EXPECT_TRUE(working().isInDangerZone());
    passiveTicks(10);
    send("skipBreak:");
    passiveTicks(5);
    EXPECT_EQ(workingParam("activityLevel"), 0);
}

TEST_F(WorkingStateTest, ALoweredMaximumHoldsFromTheNextTick) {
    for (bool active : {false, true}) {
        send("skipBreak:");
        activeTicks(400);
        // In the first round the level of 400 is above the new maximum. The next tick cuts it to
        // 200, and the gauge, measured against the new maximum, reads 200 * 30 / 200 = 30.
        setParams({{"maxActivityLevel", Value(int32_t(200))}});
        if (active)
            activeTicks(1);
        else
            passiveTicks(1);
        EXPECT_EQ(workingParam("activityLevel"), 200) << active;
        EXPECT_EQ(working().valueForKey("computedActivityValue").doubleValue(), 30.0) << active;
        EXPECT_TRUE(working().isInDangerZone()) << active;
    }
}

TEST_F(WorkingStateTest, ZoneSoundsPlayOnTheWayUpAndDown) {
    // Just the warning sound has to be switched on; the other three play with the default
    // settings. 480 ticks each way cross the zones in single steps, so each sound is expected
    // once.
    defaults->setBool("playSoundWhenActivityReachesWarningLevel", true);
    activeTicks(480);
    EXPECT_EQ(record.count("sound WhenActivityReachesWarningLevel"), 1);
    EXPECT_EQ(record.count("sound WhenActivityReachesDangerLevel"), 1);
    EXPECT_LT(record.indexOf("sound WhenActivityReachesWarningLevel"),
              record.indexOf("sound WhenActivityReachesDangerLevel"));
    passiveTicks(480);
    EXPECT_EQ(record.count("sound WhenActivityDropsToWarningLevel"), 1);
    EXPECT_EQ(record.count("sound WhenActivityReachesDropsToSafeLevel"), 1);
}

TEST_F(WorkingStateTest, AJumpBetweenGreenAndRedPlaysNoZoneSound) {
    // With a maximum of 1 a single tick moves the gauge between 0 and 30.
    setParams({{"maxActivityLevel", Value(int32_t(1))}});
    activeTicks(1);
    ASSERT_TRUE(working().isInDangerZone());
    passiveTicks(1);
    ASSERT_TRUE(working().isInGreenZone());
    // The prefix covers the upward and downward zone sounds alike. Going from green to danger in
    // one tick, without a stop in yellow, triggers none of them.
    for (const std::string& event : record.events)
        EXPECT_FALSE(event.starts_with("sound WhenActivity")) << event;
}

TEST_F(WorkingStateTest, WarningsComeInTheirMinuteWindows) {
    setParams({{"showWarning5MinutesBeforeBreak", Value(true)}});
    struct Case {
        int32_t remaining;
        const char* warning;
    };
    // A warning belongs to the last 240 ticks of its minute count: 1 to 240 left for one minute,
    // 481 to 720 for three, 961 to 1200 for five. The gaps between are silent, as are zero and an
    // overdue break.
    const Case cases[] = {
        {240, "next rest break in 1 minute message"},
        {1, "next rest break in 1 minute message"},
        {241, ""},
        {480, ""},
        {481, "next rest break in 3 minutes message"},
        {720, "next rest break in 3 minutes message"},
        {721, ""},
        {960, ""},
        {961, "next rest break in 5 minutes message"},
        {1200, "next rest break in 5 minutes message"},
        {1201, ""},
        {0, ""},
        {-5, ""},
    };
    for (const Case& c : cases) {
        record.clear();
        // The remaining ticks are counted to the plain interval of 4800. The extraTime of 600
        // shows that a delay does not shift the windows: added in, 240 would become 840 and fall
        // into a gap.
        setParams({{"elapsedTicks", Value(int32_t(4800 - c.remaining))}, {"extraTime", Value(int32_t(600))}});
        working().handleBreakWarnings();
        if (*c.warning) {
            ASSERT_EQ(record.messages.size(), 1u) << c.remaining;
            EXPECT_EQ(record.messages[0].identifier, c.warning);
            EXPECT_EQ(record.messages[0].doNotRepeatFor, 300);
        } else {
            EXPECT_TRUE(record.messages.empty()) << c.remaining;
        }
    }
}

TEST_F(WorkingStateTest, SwitchedOffWarningsAreNotShown) {
    struct Case {
        bool oneMinute;
        bool threeMinutes;
        int32_t remaining;
        const char* warning;
    };
    // A switched-off warning leaves its window empty, and the one still on does not step in for
    // it: with 240 ticks left and just the three-minute warning on, nothing is shown.
    const Case cases[] = {
        {false, true, 240, ""},
        {false, true, 1, ""},
        {false, true, 600, "next rest break in 3 minutes message"},
        {true, false, 600, ""},
        {true, false, 481, ""},
        {true, false, 240, "next rest break in 1 minute message"},
        {false, false, 240, ""},
        {false, false, 720, ""},
    };
    for (const Case& c : cases) {
        record.clear();
        // Both switches are written for each case because parameters persist from one row to the
        // next.
        setParams({{"showWarning1MinuteBeforeBreak", Value(c.oneMinute)},
                   {"showWarning3MinutesBeforeBreak", Value(c.threeMinutes)},
                   {"elapsedTicks", Value(int32_t(4800 - c.remaining))}});
        working().handleBreakWarnings();
        std::vector<std::string> shown;
        for (const auto& message : record.messages)
            shown.push_back(message.identifier);
        EXPECT_EQ(shown, *c.warning ? std::vector<std::string>{c.warning} : std::vector<std::string>{})
            << c.oneMinute << c.threeMinutes << " " << c.remaining;
    }
}

TEST_F(WorkingStateTest, TheFiveMinuteWarningIsOffByDefault) {
    // 1000 ticks left lies inside the five-minute window of 961 to 1200, so the silence comes from
    // the default setting and not from a gap.
    setParams({{"elapsedTicks", Value(int32_t(4800 - 1000))}});
    working().handleBreakWarnings();
    EXPECT_TRUE(record.messages.empty());
}

TEST_F(WorkingStateTest, SleepingTicksShorterThanABreakTakeTimeOffTheWorkClock) {
    activeTicks(60);
    // 60 - 100 would be negative, so the clock and the activity level both stop at 0. The second
    // sleep has room to subtract: 600 - 100 leaves 500.
    engine->stateMachine().sleepingTicks(100);
    EXPECT_EQ(workingParam("elapsedTicks"), 0);
    EXPECT_EQ(workingParam("activityLevel"), 0);
    activeTicks(600);
    engine->stateMachine().sleepingTicks(100);
    EXPECT_EQ(workingParam("elapsedTicks"), 500);
    EXPECT_FALSE(record.has("message informal break detected message"));
}

TEST_F(WorkingStateTest, SleepingTicksOfABreakDurationAreAnInformalBreak) {
    activeTicks(600);
    engine->stateMachine().sleepingTicks(1200);
    // Taking 1200 from 600 and stopping at zero would leave the same clock value, so the message
    // is what tells an informal break from a mere subtraction.
    EXPECT_TRUE(record.has("message informal break detected message"));
    EXPECT_EQ(workingParam("elapsedTicks"), 0);
}

TEST_F(WorkingStateTest, TheInformalBreakMessageHasItsSoundUnlessMuted) {
    for (bool muted : {false, true}) {
        defaults->setBool("muteInformalBreakMessage", muted);
        record.clear();
        // Work is done again in each round because the informal break has reset the clock. Muting
        // drops the sound alone; the message is still expected.
        activeTicks(600);
        engine->stateMachine().sleepingTicks(1200);
        ASSERT_EQ(record.messages.size(), 1u) << muted;
        EXPECT_EQ(record.messages[0].identifier, "informal break detected message");
        EXPECT_EQ(record.messages[0].doNotRepeatFor, 120);
        EXPECT_EQ(record.messages[0].playAudioPrompt, !muted);
    }
}

TEST_F(WorkingStateTest, SleepingTicksReturnTheCountdownToWork) {
    activeTicks(4800);
    passiveTicks(1);
    // The countdown began at 4801, and 4801 - 40 puts the clock below 4800 again, so the break is
    // no longer due.
    engine->stateMachine().sleepingTicks(40);
    EXPECT_EQ(subState(), &engine->activeState());
    EXPECT_EQ(workingParam("elapsedTicks"), 4761);
}

TEST_F(WorkingStateTest, AClockSetBackAddsToTheWorkClockWithoutWrapping) {
    activeTicks(100);
    // A negative sleep is subtracted like any other, so -50 adds 50. Subtracting the int32_t
    // minimum from 150 gives a result too large for 32 bits, and the clock is held at the maximum.
    engine->stateMachine().sleepingTicks(-50);
    EXPECT_EQ(workingParam("elapsedTicks"), 150);
    EXPECT_FALSE(record.has("message informal break detected message"));
    engine->stateMachine().sleepingTicks(std::numeric_limits<int32_t>::min());
    EXPECT_EQ(workingParam("elapsedTicks"), std::numeric_limits<int32_t>::max());
}

TEST_F(WorkingStateTest, StatusTextCyclesThroughElapsedTimeTimeToBreakAndName) {
    defaults->setInteger("statusMenuMode", 1);
    // 1000 ticks are 250 s, shown as 04:10. The time to the break includes the delay: 4800 + 240 -
    // 1000 = 4040 ticks, or 16:50.
    setParams({{"elapsedTicks", Value(int32_t(1000))}, {"extraTime", Value(int32_t(240))}});
    EXPECT_EQ(working().getMenuItemText()->string(), " 04:10 ");
    // Move the cycle on without changing the clock: 51 ticks, then the same parameters again.
    for (int counter = 1; counter <= 76; ++counter) {
        passiveTicks(1);
        setParams({{"elapsedTicks", Value(int32_t(1000))}, {"extraTime", Value(int32_t(240))}});
        // Counter values 0 to 50 show the elapsed time and 51 to 70 the time to the break in
        // brackets; then comes the name. On the 76th tick the name is still returned, and
        // afterwards the counter reads 0.
        std::string text = working().getMenuItemText()->string();
        if (counter <= 50)
            EXPECT_EQ(text, " 04:10 ") << counter;
        else if (counter <= 70)
            EXPECT_EQ(text, "[16:50]") << counter;
        else
            EXPECT_EQ(text, "Ostrel 5") << counter;
    }
    EXPECT_EQ(working().getCounter(), 0) << "the cycle starts again after 76 ticks";
    defaults->setBool("menuBarItemDisplaySeconds", false);
    EXPECT_EQ(working().getMenuItemText()->string(), " 4\u2032 ");
}

TEST_F(WorkingStateTest, StatusTextColours) {
    defaults->setInteger("statusMenuMode", 1);
    defaults->setInteger("statusMenuColorRestrictedToIcon", 0);
    setParams({{"activityLevel", Value(int32_t(10))}});
    working().updateParameters();
    working().prepareParameters();
    EXPECT_EQ(working().getMenuItemText()->runs()[0].color, std::optional<Color>(Color{0, 0.4, 0, 1}));
    // Restricting the colour to the icon moves the text from the green zone's colour to the system
    // text colour, without a tick in between.
    defaults->setInteger("statusMenuColorRestrictedToIcon", 1);
    EXPECT_EQ(working().getMenuItemText()->runs()[0].color, std::optional<Color>(Color::textColor()));
}

TEST_F(WorkingStateTest, TheSystemTextColourIsLightInDarkMode) {
    defaults->setInteger("statusMenuMode", 1);
    defaults->setBool("bigSurCompatibilityMode", false);
    struct Case {
        bool dark;
        Color text;
    };
    // With compatibility mode off, the system text colour comes out as plain black or white
    // according to the dark setting. Two routes must lead there: colour restricted to the icon,
    // and the activity level hidden.
    for (Case c : {Case{false, Color::blackColor()}, Case{true, Color::whiteColor()}}) {
        record.dark = c.dark;
        clock.advance(2);
        // The text stays in the system text colour while only the icon is coloured.
        defaults->setInteger("statusMenuColorRestrictedToIcon", 1);
        defaults->setBool("menuBarItemShowActivityLevel", true);
        EXPECT_EQ(working().getMenuItemText()->runs()[0].color, std::optional<Color>(c.text)) << c.dark;
        // Without the activity level, neither the text nor the figure is coloured by the zone.
        defaults->setInteger("statusMenuColorRestrictedToIcon", 0);
        defaults->setBool("menuBarItemShowActivityLevel", false);
        EXPECT_EQ(working().getMenuItemText()->runs()[0].color, std::optional<Color>(c.text)) << c.dark;
        EXPECT_EQ(working().getAppropriateColor(), c.text) << c.dark;
        EXPECT_EQ(working().getMenuItemImage(), Image::miniIconForColor(c.text)) << c.dark;
    }
}

TEST_F(WorkingStateTest, StatusLetterInModeTwo) {
    // Level 330 is a gauge of 21 and gives Y, 420 is 26 and gives R; danger at 480 has no letter
    // of its own. Mode 3 yields no value at all, which callers must tell apart from an empty text.
    defaults->setInteger("statusMenuMode", 2);
    for (auto [level, letter] :
         {std::pair{10, "G"}, std::pair{330, "Y"}, std::pair{420, "R"}, std::pair{480, "R"}}) {
        setParams({{"activityLevel", Value(int32_t(level))}});
        working().updateParameters();
        working().prepareParameters();
        EXPECT_EQ(working().getMenuItemText()->string(), letter) << level;
    }
    defaults->setInteger("statusMenuMode", 3);
    EXPECT_EQ(working().getMenuItemText(), std::nullopt);
}

TEST_F(WorkingStateTest, StatusImageFollowsTheZoneUnlessTemplate) {
    // The default compatibility mode gives a template image; the zone colour appears in the icon
    // once that mode is off.
    EXPECT_TRUE(working().getMenuItemImage().isTemplate);
    defaults->setBool("bigSurCompatibilityMode", false);
    EXPECT_EQ(working().getMenuItemImage(), Image::miniIconForColor(Color{0, 0.4, 0, 1}));
    setParams({{"activityLevel", Value(int32_t(480))}});
    working().updateParameters();
    working().prepareParameters();
    Color danger = working().getMenuItemImage().color;
    EXPECT_EQ(danger.red, 1.0);
    EXPECT_EQ(danger.alpha, 0.5) << "no tick since the launch: the cycle's counter is 0, even";
    passiveTicks(1);
    // The tick can move the activity level as well as the counter, so the level is set again and
    // the counter remains the difference between the two images.
    setParams({{"activityLevel", Value(int32_t(480))}});
    working().updateParameters();
    working().prepareParameters();
    EXPECT_EQ(working().getMenuItemImage().color.alpha, 1.0) << "the danger icon pulses: counter 1, odd";
}

TEST_F(WorkingStateTest, DisableCommandsHideTheWindowAndDismissMessages) {
    // Made visible by hand first, so that the later false shows the command hid it.
    record.activityWindowVisible = true;
    EXPECT_TRUE(send("disableForTheNext2Hours:"));
    EXPECT_EQ(current(), static_cast<BaseState*>(&engine->disabledFor2HoursState()));
    EXPECT_FALSE(record.activityWindowVisible);
    EXPECT_TRUE(record.has("dismiss"));
}

TEST_F(WorkingStateTest, ToggleActivityMonitorFlipsTheSetting) {
    // The window follows the setting at once, with no tick between the command and the check.
    send("toggleActivityMonitor:");
    EXPECT_TRUE(working().valueForKey("showActivityMonitor").boolValue());
    EXPECT_TRUE(record.activityWindowVisible);
    send("toggleActivityMonitor:");
    EXPECT_FALSE(record.activityWindowVisible);
}

TEST_F(WorkingStateTest, DebugCommands) {
    // 336 of 480 is a gauge of 21, inside yellow. A maximum of 60 lets 15 seconds of activity fill
    // the gauge from zero.
    send("debugSetToWarningLevel:");
    EXPECT_EQ(workingParam("activityLevel"), 336);
    send("debugSetLowMaximumActivityLevel:");
    EXPECT_EQ(workingParam("maxActivityLevel"), 60);
}

TEST_F(WorkingStateTest, KeyedWritesOfATickNotifyTheirKeys) {
    // The shared list is copied so that a computed key can be added for this test alone.
    std::vector<std::string> writtenEveryTick = kWorkingTickWrites;
    writtenEveryTick.push_back("computedTimeToBreakValue");
    std::map<std::string, int> notes;
    for (const std::string& key : writtenEveryTick)
        working().parameters().observe(key, [&notes](const std::string& k) { ++notes[k]; });
    working().parameters().observe("computedActivityValue", [&notes](const std::string& k) { ++notes[k]; });
    working().parameters().observe("userDescription", [&notes](const std::string& k) { ++notes[k]; });
    // Every key once a tick; the activity gauge only when its value changes: 8
    // of 480 is the first tick on which it reads 1 (0.5, rounded away from
    // zero). Each write notifies the description too, except the keeps-running
    // delay, whose own setter notifies only its key.
    for (int tick = 1; tick <= 9; ++tick) {
        // Counts are taken afresh for each tick. Running on to tick 9 shows the gauge silent
        // again: 9 * 30 / 480 is 0.56 and still reads 1, so the description is back to 19 notes.
        notes.clear();
        activeTicks(1);
        for (const std::string& key : writtenEveryTick)
            EXPECT_EQ(notes[key], 1) << key << " on tick " << tick;
        EXPECT_EQ(notes["computedActivityValue"], tick == 8 ? 1 : 0) << tick;
        EXPECT_EQ(notes["userDescription"], tick == 8 ? 20 : 19) << tick;
    }
}

TEST_F(WorkingStateTest, ANewDayAdvancesTheAdaptationPeriodOnce) {
    // Set on the launch day, as the configuration does: that day is counted.
    defaults->setInteger("activateAdaptationMode", 1);
    defaults->setInteger("dayOfAdaptationPeriod", 3);
    // 31 + 28 + 10 = 69, as 2026 is not a leap year.
    EXPECT_EQ(workingParam("dayOfYear"), 69) << "10 March";
    activeTicks(1);
    EXPECT_EQ(defaults->integer("dayOfAdaptationPeriod"), 3) << "the launch day is not a new day";
    // A later hour of the same date changes nothing. It is a different day number that moves the
    // period on, as 70 does on 11 March, and further ticks on that day add no second step.
    clock.set(localTime(2026, 3, 10, 23, 59, 0));
    activeTicks(10);
    EXPECT_EQ(defaults->integer("dayOfAdaptationPeriod"), 3);
    clock.set(localTime(2026, 3, 11, 8, 0, 0));
    activeTicks(1);
    EXPECT_EQ(defaults->integer("dayOfAdaptationPeriod"), 4);
    EXPECT_EQ(workingParam("dayOfYear"), 70);
    activeTicks(100);
    EXPECT_EQ(defaults->integer("dayOfAdaptationPeriod"), 4) << "counted once";
    clock.set(localTime(2026, 3, 12, 8, 0, 0));
    activeTicks(1);
    EXPECT_EQ(defaults->integer("dayOfAdaptationPeriod"), 5);
}
