#include "EngineFixture.h"

#include "engine/DisabledFor2HoursState.h"
#include "engine/DisabledForRestOfTodayState.h"

namespace {

class DisabledStatesTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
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
    clock.advance(7199);
    passiveTicks(1);
    EXPECT_EQ(current(), disabled);
    // Typing without pause: no passive tick, no return.
    activeTicks(40);
    EXPECT_EQ(current(), disabled);
    engine->stateMachine().sleepingTicks(100000);
    EXPECT_EQ(current(), disabled) << "a wake does not re-enable by itself";
    passiveTicks(1);
    EXPECT_EQ(current(), &working());
    EXPECT_EQ(workingParam("elapsedTicks"), 0);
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
    EXPECT_FALSE(send("reenableOstrel:"));
}

TEST_F(DisabledStatesTest, RestOfTheDayEndsAtFourteenMinutesPastMidnight) {
    struct Case {
        int hour;
        int minute;
    };
    for (Case c : {Case{23, 50}, Case{0, 5}, Case{12, 0}}) {
        send("reenableOstrel:");
        clock.set(localTime(2026, 3, 10, c.hour, c.minute, 0));
        send("disableForTheRestOfToday:");
        DateComponents at = Calendar::components(engine->disabledForRestOfTodayState().reactivateAt());
        EXPECT_EQ(at, (DateComponents{2026, 3, 11, 0, 14, 24, 0})) << c.hour << ":" << c.minute;
    }
    clock.set(localTime(2026, 3, 11, 0, 14, 23));
    passiveTicks(1);
    EXPECT_TRUE(current()->isDisabled());
    clock.set(localTime(2026, 3, 11, 0, 14, 25));
    passiveTicks(1);
    EXPECT_EQ(current(), &working());
}

TEST_F(DisabledStatesTest, StatusItemWhileDisabled) {
    send("disableForTheNext2Hours:");
    for (int mode : {0, 1, 2, 3}) {
        defaults->setInteger("statusMenuMode", mode);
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
    clock.advance(2);
    EXPECT_EQ(current()->getMenuItemImage(), Image::miniIconForColor(Color::lightGrayColor()));
    EXPECT_EQ(current()->getApplicationIcon(), Image::named("Icon"));
}
