/*
 * Drives the engine tick by tick through its micro-break sub-state and checks when that state
 * starts, what it shows and how it ends. Most tests call enter(), which leaves the engine on the
 * first tick of a micro-break with an empty record, then feed active, idle or sleeping ticks and
 * read back the current sub-state, the recorded messages and dismissals, and the working
 * parameters. Tick counts are exact because four ticks make one second, so a test one tick off
 * would check a different outcome.
 */
#include "EngineFixture.h"

#include "engine/ActiveSubStateOfWorkingState.h"
#include "engine/CountdownSubStateOfWorkingState.h"
#include "engine/MicroBreakSubStateOfWorkingState.h"

namespace {

// Micro-breaks in a given mode, entered with a full gauge and a first pause.
class MicroBreakTest : public EngineFixture {
protected:
    // The mode is set before the gauge fills, so it is in place when the pause arrives. The record
    // is cleared between the work and the pause, which leaves only what the micro-break itself
    // produces. The pausing tick does not count towards the idle run: mode 3 still needs 20 more.
    void enter(int32_t mode) {
        launch();
        working().setValue("microBreakMode", Value(mode));
        activeTicks(480);
        record.clear();
        passiveTicks(1);
    }
    bool inMicroBreak() { return working().getCurrentSubState() == &engine->microBreakState(); }
};

} // namespace

TEST_F(MicroBreakTest, OffByDefault) {
    launch();
    activeTicks(480);
    passiveTicks(1);
    EXPECT_EQ(working().getCurrentSubState(), &engine->activeState());
}

TEST_F(MicroBreakTest, AFullGaugeAndAPauseShowTheHeldMessage) {
    struct Case {
        int32_t mode;
        const char* identifier;
        const char* suffix;
    };
    const Case cases[] = {
        {1, "microbreak ends when in yellow",
         "[This message disappears automatically as soon as your activity drops to the warning level]\n"},
        {2, "microbreak ends when in green",
         "[This message disappears automatically as soon as your activity drops to the safe level]\n"},
        {3, "", "[This message disappears automatically after a consecutive 5 seconds of inactivity]\n"},
        {8, "", "[This message disappears automatically after a consecutive 30 seconds of inactivity]\n"},
    };
    for (const Case& c : cases) {
        // The framework has already set up the fixture once, so each case tears it down first and
        // starts with a fresh engine and record.
        EngineFixture::TearDown();
        EngineFixture::SetUp();
        enter(c.mode);
        ASSERT_TRUE(inMicroBreak()) << c.mode;
        // Stops the test before the index below could reach into an empty list.
        ASSERT_EQ(record.messages.size(), 1u);
        const RecordingServices::Message& message = record.messages[0];
        EXPECT_EQ(message.identifier, c.identifier);
        EXPECT_TRUE(message.text.starts_with("Please take a Micro Break now:\n\n\n"));
        EXPECT_TRUE(message.text.ends_with(c.suffix)) << message.text;
        EXPECT_TRUE(message.leaveOnScreen);
        EXPECT_EQ(message.doNotRepeatFor, 0);
        EXPECT_TRUE(message.playAudioPrompt);
    }
}

// One active tick restarts the idle run: 19 idle, 1 active and 19 idle make 38 idle ticks without
// ending it, and the next idle tick is the twentieth in a row.
TEST_F(MicroBreakTest, ModeThreeEndsOnTheTwentiethIdleTickInARow) {
    enter(3);
    passiveTicks(19);
    activeTicks(1);
    passiveTicks(19);
    EXPECT_TRUE(inMicroBreak());
    passiveTicks(1);
    EXPECT_FALSE(inMicroBreak());
    EXPECT_TRUE(record.has("dismiss"));
    EXPECT_FALSE(record.has("message microbreak ignored message"));
    // The level is reset, not drained: so few idle ticks would leave a gauge of 480 above 400.
    EXPECT_EQ(workingParam("activityLevel"), 0);
}

TEST_F(MicroBreakTest, ModeOneEndsInTheYellowZone) {
    enter(1);
    int ticks = 0;
    // The cap keeps a micro-break that fails to end from looping forever.
    while (inMicroBreak() && ticks < 400) {
        passiveTicks(1);
        ++ticks;
    }
    EXPECT_FALSE(inMicroBreak());
    // 364 ticks are 91 seconds, when an unfinished micro-break counts as ignored, so a lower count
    // shows that the gauge ended it.
    EXPECT_LT(ticks, 364);
    EXPECT_FALSE(record.has("message microbreak ignored message"));
    EXPECT_EQ(workingParam("activityLevel"), 0);
}

// The entering pause also takes one off, leaving 479. In mode 1, 72 idle ticks bring that to 407,
// so tick 73 finds yellow; in mode 2, 168 bring it to 311, so tick 169 finds green.
TEST_F(MicroBreakTest, EachModeEndsOnItsOwnIdleTick) {
    // Entered from a full gauge (480 of 480) on the first pause; each idle tick
    // then takes one off the level. Modes 1 and 2 end by the gauge as it stood
    // before the tick: yellow (25 or less) from 407 of 480, green (below 20)
    // from 311. Modes 3 to 8 end after 5 × (mode − 2) seconds of idle ticks.
    struct Case {
        int32_t mode;
        int endsOnTick;
    };
    for (Case c : {Case{1, 73}, Case{2, 169}, Case{3, 20}, Case{4, 40}, Case{5, 60}, Case{6, 80},
                   Case{7, 100}, Case{8, 120}}) {
        EngineFixture::TearDown();
        EngineFixture::SetUp();
        enter(c.mode);
        ASSERT_TRUE(inMicroBreak()) << c.mode;
        // Stopping one tick short and then adding one pins the exact tick, so ending early fails
        // as well as ending late.
        passiveTicks(c.endsOnTick - 1);
        EXPECT_TRUE(inMicroBreak()) << c.mode;
        EXPECT_FALSE(record.has("dismiss")) << c.mode;
        passiveTicks(1);
        EXPECT_FALSE(inMicroBreak()) << c.mode;
        EXPECT_EQ(working().getCurrentSubState(), &engine->activeState()) << c.mode;
        EXPECT_EQ(record.count("dismiss"), 1) << c.mode;
        EXPECT_FALSE(record.has("message microbreak ignored message")) << c.mode;
        EXPECT_EQ(workingParam("activityLevel"), 0) << c.mode;
    }
}

TEST_F(MicroBreakTest, AnEndOnTheNinetyFirstSecondIsNotIgnored) {
    enter(8);
    // 244 ticks of work, then the 30 idle seconds of mode 8 end on the 364th
    // tick of the micro-break, the tick that also reaches 91 seconds.
    activeTicks(244);
    passiveTicks(119);
    EXPECT_TRUE(inMicroBreak());
    passiveTicks(1);
    EXPECT_FALSE(inMicroBreak());
    EXPECT_EQ(record.count("dismiss"), 1);
    EXPECT_FALSE(record.has("message microbreak ignored message"));
    EXPECT_EQ(workingParam("activityLevel"), 0);
}

TEST_F(MicroBreakTest, IgnoredAfterNinetyOneSeconds) {
    // Mode 2 ends by the gauge, and alternating ticks add about as much as they take off, so it
    // stays far above green.
    enter(2);
    // Never pausing long enough for the green zone.
    for (int tick = 1; tick <= 363; ++tick) {
        if (tick % 2)
            activeTicks(1);
        else
            passiveTicks(1);
    }
    EXPECT_TRUE(inMicroBreak());
    passiveTicks(1);
    EXPECT_FALSE(inMicroBreak());
    ASSERT_TRUE(record.has("message microbreak ignored message"));
    EXPECT_LT(record.indexOf("dismiss"), record.indexOf("message microbreak ignored message"));
    EXPECT_EQ(record.messages.back().text, "The microbreak was ignored for 90 seconds.");
    EXPECT_EQ(workingParam("activityLevel"), 0);
}

TEST_F(MicroBreakTest, WorkClockAdvancesOnActiveTicksOnly) {
    enter(8);
    // Compared relatively, since the work done in enter() has already moved the clock. Five idle
    // ticks are far below the 120 that mode 8 needs, so the micro-break is still running.
    int32_t before = workingParam("elapsedTicks");
    activeTicks(5);
    passiveTicks(5);
    EXPECT_EQ(workingParam("elapsedTicks"), before + 5);
}

TEST_F(MicroBreakTest, NoMicroBreakDuringTheCountdown) {
    launch();
    working().setValue("microBreakMode", Value(int32_t(3)));
    // Unbroken activity offers no pause for a micro-break before the countdown begins. The 31 idle
    // ticks that follow would be enough to start and finish one in mode 3.
    activeTicks(4800);
    passiveTicks(1);
    passiveTicks(30);
    EXPECT_EQ(working().getCurrentSubState(), &engine->countdownState());
}

TEST_F(MicroBreakTest, SkippingDismissesTheHeldMessageFirst) {
    enter(2);
    send("skipBreak:");
    EXPECT_FALSE(inMicroBreak());
    EXPECT_TRUE(record.has("dismiss"));
}

TEST_F(MicroBreakTest, ALongSleepDismissesTheHeldMessageBeforeTheInformalBreakMessage) {
    enter(2);
    engine->stateMachine().sleepingTicks(1200);
    int dismissed = record.indexOf("dismiss");
    int informal = record.indexOf("message informal break detected message");
    // Both entries must exist before their order means anything; a negative index for a missing
    // dismissal would otherwise pass the comparison.
    ASSERT_GE(dismissed, 0);
    ASSERT_GE(informal, 0);
    EXPECT_LT(dismissed, informal);
    EXPECT_EQ(working().getCurrentSubState(), &engine->activeState());
}

TEST_F(MicroBreakTest, AShortSleepDismissesTheHeldMessageAndReturnsToWork) {
    enter(2);
    // 100 ticks are 25 seconds, fewer than the 169 idle ticks mode 2 needs, so it is the sleep
    // that ends the micro-break.
    engine->stateMachine().sleepingTicks(100);
    EXPECT_TRUE(record.has("dismiss"));
    EXPECT_EQ(working().getCurrentSubState(), &engine->activeState());
}
