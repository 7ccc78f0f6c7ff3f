/*
 * Follows a break from its start to its end or interruption, driven by ticks and by commands sent
 * along the responder route. A tick is a quarter of a second, so the usual break of 1200 ticks
 * lasts five minutes; only passive and slept ticks advance it. It passes through stretches, tips
 * and a final resting phase, which the tests read as the current sub-state. The fixture's record
 * keeps sounds, fades and content steps in order. The adaptation tests at the end check the
 * day-by-day ramp of durations and need no launch.
 */
#include "EngineFixture.h"

#include "engine/AdaptationManager.h"
#include "engine/BreakState.h"
#include "engine/DisabledFor4HoursState.h"
#include "engine/DisplayStretchSubStateOfBreakState.h"
#include "engine/DisplayTipSubStateOfBreakState.h"
#include "engine/TakingBreakSubStateOfBreakState.h"

#include <limits>

namespace {

class BreakStateTest : public EngineFixture {
protected:
    // The base SetUp must come first, as launch() works on the engine. Each test then starts in
    // the working state.
    void SetUp() override {
        EngineFixture::SetUp();
        launch();
    }
    BreakState& breakState() { return engine->breakState(); }
    int32_t breakParam(const char* key) { return breakState().valueForKey(key).intValue(); }
    void startBreak() {
        send("takeBreakNow:");
        // A failed ASSERT leaves only this helper; the calling test carries on.
        ASSERT_EQ(current(), &breakState());
    }
    BaseState* phase() { return breakState().getCurrentSubState(); }
};

} // namespace

TEST_F(BreakStateTest, StartingABreak) {
    startBreak();
    EXPECT_EQ(record.indexOf("sound WhenTheBreakStarts"), 1) << "after activating the application";
    EXPECT_TRUE(record.has("dismiss"));
    EXPECT_EQ(phase(), &engine->displayStretchState());
    // The phase hangs behind the break state on the responder route, so it has to follow each
    // change of phase.
    EXPECT_EQ(breakState().nextResponder(), phase());
    EXPECT_EQ(breakParam("currentBreakDuration"), 1200);
    EXPECT_EQ(breakParam("computedRemainingTime"), 1200);
    EXPECT_EQ(breakState().getParamString("localizedAdaptationPeriodText"), "");
    EXPECT_EQ(record.events.back(), "fadeIn");
}

TEST_F(BreakStateTest, ActiveTicksDoNotAdvanceTheBreak) {
    startBreak();
    passiveTicks(100);
    activeTicks(500);
    EXPECT_EQ(breakParam("currentlyObservedBreak"), 100);
    EXPECT_EQ(breakParam("elapsedTicksForInfo"), 100);
    // 100 + 1100 passive ticks reach the 1200 of the break; the 500 active ones between them count
    // for nothing.
    passiveTicks(1100);
    EXPECT_EQ(current(), &working());
}

TEST_F(BreakStateTest, RemainingTimeIsObservedOnEveryTick) {
    startBreak();
    std::vector<int32_t> remaining;
    breakState().parameters().observe("computedRemainingTime", [&](const std::string&) {
        remaining.push_back(breakParam("computedRemainingTime"));
    });
    passiveTicks(3);
    ASSERT_FALSE(remaining.empty());
    // Only the last value is checked, 1200 - 3, since an observer may be called more than once a
    // tick.
    EXPECT_EQ(remaining.back(), 1197);
}

TEST_F(BreakStateTest, SwitchedOffPhasesPassOnWithoutSound) {
    // With both counts at 0 the break passes through the two phases inside the start itself,
    // before any tick, and must not play their sounds on the way.
    breakState().setValue("numberOfStretches", Value(int32_t(0)));
    breakState().setValue("numberOfTips", Value(int32_t(0)));
    startBreak();
    EXPECT_EQ(phase(), &engine->takingBreakState());
    EXPECT_EQ(breakState().nextResponder(), &engine->takingBreakState());
    EXPECT_FALSE(record.has("sound InbetweenStretches"));
    EXPECT_FALSE(record.has("sound InbetweenTips"));
}

TEST_F(BreakStateTest, OneStretchThenTheTip) {
    breakState().setValue("numberOfStretches", Value(int32_t(1)));
    startBreak();
    // A stretch of 120 ticks is still showing after the 120th; the next tick moves on. The sound
    // is played once, at that change.
    passiveTicks(120);
    EXPECT_EQ(phase(), &engine->displayStretchState());
    passiveTicks(1);
    EXPECT_EQ(phase(), &engine->displayTipState());
    EXPECT_EQ(record.count("sound InbetweenStretches"), 1);
    EXPECT_EQ(breakParam("maxTicksForInfo"), 120);
}

TEST_F(BreakStateTest, NextRestartsTheStretchWithoutCountingIt) {
    startBreak();
    passiveTicks(100);
    // Resets the 100 ticks already shown, so the stretch needs its full 120 and one more before it
    // counts as completed.
    EXPECT_TRUE(send("next:"));
    EXPECT_EQ(breakParam("elapsedTicksForInfo"), 0);
    passiveTicks(120);
    EXPECT_EQ(engine->displayStretchState().completedStretches(), 0);
    passiveTicks(1);
    EXPECT_EQ(engine->displayStretchState().completedStretches(), 1);
    EXPECT_TRUE(send("previous:"));
    EXPECT_TRUE(record.has("previous stretch"));
}

TEST_F(BreakStateTest, DisplayCommandsStepTheContent) {
    startBreak();
    // The tip commands are accepted as well, although the stretch phase is current.
    for (const char* command :
         {"displayNextStretch:", "displayPreviousStretch:", "displayNextTip:", "displayPreviousTip:"})
        EXPECT_TRUE(send(command)) << command;
    EXPECT_EQ(record.count("next stretch"), 2);
    EXPECT_TRUE(record.has("previous stretch"));
    EXPECT_TRUE(record.has("next tip"));
    EXPECT_TRUE(record.has("previous tip"));
}

TEST_F(BreakStateTest, AShortBreakEndsInTheMiddleOfAStretch) {
    // Set before the start, as the break takes its duration then. With stretches of 120 ticks, 200
    // falls inside the second one, and the break's own end must win over the running stretch.
    breakState().setValue("breakDuration", Value(int32_t(200)));
    startBreak();
    passiveTicks(199);
    EXPECT_EQ(current(), &breakState());
    passiveTicks(1);
    EXPECT_EQ(current(), &working());
}

TEST_F(BreakStateTest, EndBreakNowReturnsToWork) {
    startBreak();
    passiveTicks(10);
    EXPECT_TRUE(send("endBreakNow:"));
    EXPECT_EQ(current(), &working());
    // The sound has to come before the screen fades.
    EXPECT_LT(record.indexOf("sound WhenTheBreakEnds"), record.indexOf("fadeOut"));
}

TEST_F(BreakStateTest, DisablingRemovesTheBreakScreenFirst) {
    startBreak();
    // Clearing makes front() the first effect of the command, and recording redraws as well shows
    // that the fade comes before any of them.
    record.clear();
    record.recordRedraws = true;
    EXPECT_TRUE(send("disableForTheNext4Hours:"));
    EXPECT_EQ(current(), static_cast<BaseState*>(&engine->disabledFor4HoursState()));
    EXPECT_EQ(record.events.front(), "fadeOut");
}

TEST_F(BreakStateTest, AWakeDuringTheBreakContinuesOrEndsIt) {
    struct Case {
        int32_t sleptTicks;
        bool ends;
        int32_t observed;
    };
    // 100 ticks are observed before each sleep. 100 + 240 = 340 is below 1200 and the break goes
    // on; 100 + 2400 = 2500 ends it; adding the largest count stops at the maximum instead of
    // wrapping to a negative number.
    for (Case c : {Case{240, false, 340}, Case{2400, true, 2500},
                   Case{std::numeric_limits<int32_t>::max(), true, std::numeric_limits<int32_t>::max()}}) {
        // The first case leaves its break running, and a new one can only be started from the
        // working state.
        if (current() == &breakState())
            send("endBreakNow:");
        startBreak();
        passiveTicks(100);
        engine->stateMachine().sleepingTicks(c.sleptTicks);
        EXPECT_EQ(breakParam("currentlyObservedBreak"), c.observed) << c.sleptTicks;
        if (c.ends) {
            EXPECT_EQ(current(), &working());
        } else {
            EXPECT_EQ(current(), &breakState());
            // After a wake the break skips the remaining stretches and tips.
            EXPECT_EQ(phase(), &engine->takingBreakState());
        }
    }
}

TEST_F(BreakStateTest, AClockSetBackAcrossAWakeAddsNoBreakTime) {
    defaults->setInteger("statusMenuMode", 1);
    startBreak();
    passiveTicks(100);
    // A negative gap counts as no time, but it still moves the break to its resting phase as
    // another wake would.
    engine->stateMachine().sleepingTicks(-2400);
    EXPECT_EQ(current(), &breakState());
    EXPECT_EQ(phase(), &engine->takingBreakState());
    EXPECT_EQ(breakParam("currentlyObservedBreak"), 100);
    EXPECT_EQ(breakParam("computedRemainingTime"), 1100);
    // 1100 remaining ticks are 275 s, shown as 04:35.
    EXPECT_EQ(breakState().getMenuItemText()->string(), " 04:35 ");
    // The smallest int32_t has no positive counterpart, so handling that relies on negating the
    // count would fail here.
    engine->stateMachine().sleepingTicks(std::numeric_limits<int32_t>::min());
    EXPECT_EQ(breakParam("computedRemainingTime"), 1100);
    passiveTicks(1100);
    EXPECT_EQ(current(), &working()) << "the break still ends after its duration";
}

TEST_F(BreakStateTest, CommandsOfTheWorkingStateAreNotOnTheRouteDuringABreak) {
    startBreak();
    // Only the current state and its sub-state are on the route, so the commands are refused and
    // change nothing.
    EXPECT_FALSE(send("skipBreak:"));
    EXPECT_FALSE(send("add1Minute:"));
    EXPECT_EQ(current(), &breakState());
}

TEST_F(BreakStateTest, ValidatorsClampWhatDoesNotFit) {
    using Validator = bool (BreakState::*)(Value&, ValidationError*);
    struct Case {
        Validator validator;
        int32_t proposed;
        bool accepted;
        int32_t result;
    };
    // The limits come from 1200 ticks holding three stretches and one tip of 120 each. A stretch
    // may use (1200 - 120) / 3 = 360, a tip 1200 - 360 = 840. Tips fit (1200 - 360) / 120 = 7
    // times, stretches (1200 - 120) / 120 = 9 times, and the break needs 360 + 120 = 480. A value
    // equal to its limit is already refused, though it comes back unchanged.
    const Case cases[] = {
        {&BreakState::validateTicksPerStretch, 359, true, 359},
        {&BreakState::validateTicksPerStretch, 360, false, 360},
        {&BreakState::validateTicksPerStretch, 500, false, 360},
        {&BreakState::validateTicksPerTip, 839, true, 839},
        {&BreakState::validateTicksPerTip, 900, false, 840},
        {&BreakState::validateNumberOfTips, 6, true, 6},
        {&BreakState::validateNumberOfTips, 7, false, 7},
        {&BreakState::validateNumberOfStretches, 8, true, 8},
        {&BreakState::validateNumberOfStretches, 9, false, 9},
        {&BreakState::validateBreakDuration, 481, true, 481},
        {&BreakState::validateBreakDuration, 480, false, 480},
        {&BreakState::validateBreakDuration, 100, false, 480},
    };
    for (const Case& c : cases) {
        Value proposed(c.proposed);
        ValidationError error;
        EXPECT_EQ((breakState().*c.validator)(proposed, &error), c.accepted) << c.proposed;
        // The validator writes the clamped value into its argument even when it returns false, so
        // the caller gets something usable either way.
        EXPECT_EQ(proposed, Value(c.result)) << c.proposed;
        if (!c.accepted) {
            EXPECT_EQ(error.domain, "OST5");
            EXPECT_EQ(error.code, 0);
            EXPECT_FALSE(error.localizedDescription.empty());
            EXPECT_FALSE(error.localizedRecoverySuggestion.empty());
        }
    }
}

TEST_F(BreakStateTest, ValidatorTextsAndIntegerConversion) {
    Value proposed(500);
    ValidationError error;
    breakState().validateTicksPerStretch(proposed, &error);
    EXPECT_EQ(error.localizedDescription,
              "At this length, this many stretches will not fit into your break.");
    EXPECT_TRUE(
        error.localizedRecoverySuggestion.starts_with("Your current break duration is not long enough"));
    Value text("5");
    // An accepted value is rewritten too: the text "5" comes back as an integer. The error pointer
    // may be null.
    EXPECT_TRUE(breakState().validateNumberOfStretches(text, nullptr));
    EXPECT_EQ(text, Value(int32_t(5)));
    EXPECT_EQ(text.kind(), Value::Kind::Int);
}

TEST_F(BreakStateTest, ValidatorsAcceptWhenNothingLimits) {
    // With no stretches there is no count to divide the time by, and with tips of length 0 any
    // number fits. Both must be accepted, even 5000 ticks in a break of 1200.
    breakState().setValue("numberOfStretches", Value(int32_t(0)));
    breakState().setValue("ticksPerTip", Value(int32_t(0)));
    Value stretch(5000);
    EXPECT_TRUE(breakState().validateTicksPerStretch(stretch, nullptr));
    Value tips(1000);
    EXPECT_TRUE(breakState().validateNumberOfTips(tips, nullptr));
}

TEST_F(BreakStateTest, StatusTextShowsTheRemainingTime) {
    defaults->setInteger("statusMenuMode", 1);
    startBreak();
    passiveTicks(4);
    std::optional<AttributedString> text = breakState().getMenuItemText();
    ASSERT_TRUE(text);
    // Four ticks are one second: 1196 / 4 = 299 s, which is 04:59.
    EXPECT_EQ(text->string(), " 04:59 ");
    EXPECT_EQ(text->runs()[0].color, std::optional<Color>(Color::blackColor()));
    // While colour is restricted to the icon the text is black; lifting that shows the break's
    // blue.
    defaults->setInteger("statusMenuColorRestrictedToIcon", 0);
    EXPECT_EQ(breakState().getMenuItemText()->runs()[0].color, std::optional<Color>(Color::blueColor()));
    defaults->setInteger("statusMenuMode", 2);
    EXPECT_EQ(breakState().getMenuItemText()->string(), "B");
    defaults->setBool("bigSurCompatibilityMode", false);
    EXPECT_EQ(breakState().getMenuItemImage(), Image::miniIconForColor(Color::blueColor()));
}

TEST_F(BreakStateTest, AdaptationRampsTheBreakDuration) {
    defaults->setInteger("activateAdaptationMode", 1);
    defaults->setInteger("dayOfAdaptationPeriod", 15);
    // Halfway through the 30 days the duration is halfway from 600 to 1200, so 900. It must be set
    // before the break starts.
    breakState().setValue("initialBreakDuration", Value(int32_t(600)));
    startBreak();
    EXPECT_EQ(breakParam("currentBreakDuration"), 900);
    EXPECT_EQ(breakState().getParamString("localizedAdaptationPeriodText"),
              "Day 15 of your 30 day adaptation period.");
}

using AdaptationTest = EngineFixture;

TEST_F(AdaptationTest, RampsFromInitialToTarget) {
    AdaptationManager& adaptation = engine->adaptationManager();
    EXPECT_EQ(adaptation.currentIntervalBetweenBreaksInTicks(7200, 4800), 4800) << "off by default";
    defaults->setInteger("activateAdaptationMode", 1);
    // The way from 7200 to 4800 is 2400 ticks, or 80 a day over 30 days: day 1 gives 7120, day 15
    // gives 7200 - 1200 = 6000 and day 30 the target.
    for (auto [day, interval] : {std::pair{1, 7120}, std::pair{15, 6000}, std::pair{30, 4800}}) {
        defaults->setInteger("dayOfAdaptationPeriod", day);
        EXPECT_EQ(adaptation.currentIntervalBetweenBreaksInTicks(7200, 4800), interval) << day;
    }
    defaults->setInteger("durationOfAdaptationPeriodInDays", 0);
    EXPECT_EQ(adaptation.currentBreakDuration(600, 1200), 1200) << "a period of no days ramps nothing";
    defaults->setInteger("durationOfAdaptationPeriodInDays", 1);
    // A day far past the end of the period must still give the target. The two values lie
    // 4294967295 apart, which no 32-bit integer can hold.
    defaults->setInteger("dayOfAdaptationPeriod", std::numeric_limits<int32_t>::max());
    EXPECT_EQ(adaptation.currentBreakDuration(std::numeric_limits<int32_t>::max(),
                                              std::numeric_limits<int32_t>::min()),
              std::numeric_limits<int32_t>::min())
        << "the products are taken without wrapping";
    defaults->setInteger("durationOfAdaptationPeriodInDays", 2);
    defaults->setInteger("dayOfAdaptationPeriod", 1);
    EXPECT_EQ(adaptation.currentBreakDuration(2'000'000'000, -2'000'000'000), 0)
        << "halfway between two values whose difference leaves the 32-bit range";
}

TEST_F(AdaptationTest, CountsDaysAndEndsThePeriod) {
    AdaptationManager& adaptation = engine->adaptationManager();
    // With the ramp off a new day leaves the counter at 1.
    adaptation.handleNewDay();
    EXPECT_EQ(defaults->integer("dayOfAdaptationPeriod"), 1) << "only while the ramp is on";
    defaults->setInteger("activateAdaptationMode", 1);
    defaults->setInteger("dayOfAdaptationPeriod", 29);
    adaptation.handleNewDay();
    EXPECT_EQ(defaults->integer("dayOfAdaptationPeriod"), 30);
    EXPECT_EQ(defaults->integer("activateAdaptationMode"), 1);
    // Reaching day 30 keeps the ramp on for that day. The next new day switches it off and leaves
    // the counter at 30.
    adaptation.handleNewDay();
    EXPECT_EQ(defaults->integer("dayOfAdaptationPeriod"), 30);
    EXPECT_EQ(defaults->integer("activateAdaptationMode"), 0);
}

TEST_F(AdaptationTest, AChangedDayCounterMarksTodayAsCounted) {
    defaults->setInteger("dayOfAdaptationPeriod", 4);
    // Writing the counter also stores today's day of the year, 69, in the working state, so that
    // today is not counted a second time.
    EXPECT_EQ(workingParam("dayOfYear"), 69);
    EXPECT_EQ(AdaptationManager::dayOfYear(localTime(2026, 1, 1, 0, 0, 0)), 1);
    EXPECT_EQ(AdaptationManager::dayOfYear(localTime(2026, 12, 31, 23, 59, 59)), 365);
    EXPECT_EQ(AdaptationManager::dayOfYear(localTime(2028, 12, 31, 12, 0, 0)), 366);
    // 31 + 28 + 29 = 88. Where clocks go forward that day it has only 23 hours, so a count based
    // on whole 24-hour spans could be one off.
    EXPECT_EQ(AdaptationManager::dayOfYear(localTime(2026, 3, 29, 12, 0, 0)), 88)
        << "the day summer time starts";
}
