/*
 * Disables the engine for two hours, four hours or the rest of the day and checks when work
 * resumes, which commands are heard meanwhile and what the status item shows. Each test launches
 * the engine, sends a command, then moves a manual clock and feeds ticks by hand. The end of a
 * disabled state needs both a clock past its time and an idle tick, so the tests vary the two
 * separately.
 */
#include "EngineFixture.h"

#include "engine/DisabledFor2HoursState.h"
#include "engine/DisabledFor4HoursState.h"
#include "engine/DisabledForRestOfTodayState.h"

namespace {

class DisabledStatesTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // Needs the engine that the base SetUp() has just built, and leaves it working in the
        // active sub-state with the recorded calls cleared.
        launch();
    }
};

} // namespace

TEST_F(DisabledStatesTest, TwoHoursEndAtTheFirstIdleTickAfterThem) {
    activeTicks(100);
    send("disableForTheNext2Hours:");
    BaseState* disabled = &engine->disabledFor2HoursState();
    EXPECT_EQ(current(), disabled);
    EXPECT_TRUE(current()->isDisabled());
    // The passive tick adds its own quarter second: 7199.25 of 7200 seconds, so the state must
    // hold.
    clock.advance(7199);
    passiveTicks(1);
    EXPECT_EQ(current(), disabled);
    // Typing without pause: no passive tick, no return.
    activeTicks(40);
    // Forty active ticks have brought the clock to 7209.25 seconds, past the end, yet the state
    // stays.
    EXPECT_EQ(current(), disabled);
    engine->stateMachine().sleepingTicks(100000);
    EXPECT_EQ(current(), disabled) << "a wake does not re-enable by itself";
    passiveTicks(1);
    EXPECT_EQ(current(), &working());
    // The 100 ticks worked before disabling are gone: the return starts a fresh work period.
    EXPECT_EQ(workingParam("elapsedTicks"), 0);
}

TEST_F(DisabledStatesTest, FourHoursAreFourteenThousandFourHundredSeconds) {
    const TimeInterval disabledAt = clock.now();
    send("disableForTheNext4Hours:");
    EXPECT_EQ(current(), static_cast<BaseState*>(&engine->disabledFor4HoursState()));
    EXPECT_EQ(engine->disabledFor4HoursState().reactivateAt(), disabledAt + 14400);
    // The tick adds 0.25 and lands on exactly 14400, which shows that the comparison is strict.
    // The next tick, a quarter second later, ends the state.
    clock.set(disabledAt + 14399.75);
    passiveTicks(1); // exactly at the re-enable time: not yet in the past
    EXPECT_TRUE(current()->isDisabled());
    passiveTicks(1);
    EXPECT_EQ(current(), &working());
}

TEST_F(DisabledStatesTest, OnlyTheDisabledStateHearsCommands) {
    send("disableForTheNext4Hours:");
    EXPECT_FALSE(send("takeBreakNow:"));
    EXPECT_FALSE(send("endBreakNow:"));
    EXPECT_TRUE(current()->isDisabled());
    clock.advance(60);
    EXPECT_TRUE(send("reenableOstrel:"));
    EXPECT_EQ(current(), &working());
    EXPECT_EQ(workingParam("elapsedTicks"), 0);
    // The engine is working again, and that state does not take the command, so a second one finds
    // no receiver.
    EXPECT_FALSE(send("reenableOstrel:"));
}

TEST_F(DisabledStatesTest, RestOfTheDayEndsAtFourteenMinutesPastMidnight) {
    struct Case {
        DateComponents disabledAt;
        DateComponents reenabledAt;
    };
    // 29 March 2026 has 23 hours (summer time starts), 25 October 2026 has 25.
    const Case cases[] = {
        {{2026, 3, 10, 23, 50, 0}, {2026, 3, 11, 0, 14, 24}},
        {{2026, 3, 10, 0, 5, 0}, {2026, 3, 11, 0, 14, 24}},
        {{2026, 3, 10, 12, 0, 0}, {2026, 3, 11, 0, 14, 24}},
        {{2026, 3, 29, 0, 5, 0}, {2026, 3, 30, 0, 14, 24}},
        {{2026, 3, 29, 12, 0, 0}, {2026, 3, 30, 0, 14, 24}},
        {{2026, 3, 29, 23, 50, 0}, {2026, 3, 30, 0, 14, 24}},
        {{2026, 10, 25, 0, 5, 0}, {2026, 10, 26, 0, 14, 24}},
        {{2026, 10, 25, 12, 0, 0}, {2026, 10, 26, 0, 14, 24}},
        {{2026, 10, 25, 23, 50, 0}, {2026, 10, 26, 0, 14, 24}},
    };
    for (const Case& c : cases) {
        // Has no effect when already working. It matters if an earlier case failed and left the
        // engine disabled, where the next disable command would not be heard.
        send("reenableOstrel:");
        clock.set(Calendar::date(c.disabledAt));
        send("disableForTheRestOfToday:");
        ASSERT_TRUE(current()->isDisabled());
        // Compared as calendar fields, so a day of 23 or 25 hours shows up directly as a wrong
        // hour.
        DateComponents at = Calendar::components(engine->disabledForRestOfTodayState().reactivateAt());
        EXPECT_EQ(at, c.reenabledAt) << c.disabledAt.month << "/" << c.disabledAt.day << " "
                                     << c.disabledAt.hour << ":" << c.disabledAt.minute;
        // Still disabled a second before, back at work on the first idle tick after.
        DateComponents before = c.reenabledAt;
        before.second -= 1;
        clock.set(Calendar::date(before));
        // The tick moves the clock from 00:14:23 to 00:14:23.25, still short of the end.
        passiveTicks(1);
        EXPECT_TRUE(current()->isDisabled());
        DateComponents after = c.reenabledAt;
        after.second += 1;
        clock.set(Calendar::date(after));
        passiveTicks(1);
        EXPECT_EQ(current(), &working());
    }
}

TEST_F(DisabledStatesTest, StatusItemWhileDisabled) {
    send("disableForTheNext2Hours:");
    for (int mode : {0, 1, 2, 3}) {
        defaults->setInteger("statusMenuMode", mode);
        // Guards the dereference below: the text has to be present and empty, not absent.
        ASSERT_TRUE(current()->getMenuItemText());
        EXPECT_EQ(current()->getMenuItemText()->string(), "");
    }
    Image image = current()->getMenuItemImage();
    EXPECT_EQ(image.kind, Image::Kind::MiniIconForTransparency);
    EXPECT_DOUBLE_EQ(image.transparency, 0.2);
    EXPECT_TRUE(image.isTemplate);
    defaults->setBool("bigSurCompatibilityMode", false);
    EXPECT_EQ(current()->getMenuItemImage(), Image::miniIconForColor(Color::darkGrayColor()));
    record.dark = true;
    // A change of dark mode may take up to two seconds to reach the status colours, so the clock
    // moves on before the image is read again.
    clock.advance(2);
    EXPECT_EQ(current()->getMenuItemImage(), Image::miniIconForColor(Color::lightGrayColor()));
    EXPECT_EQ(current()->getApplicationIcon(), Image::named("Icon"));
}
