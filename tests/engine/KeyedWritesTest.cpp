// The keyed writes of one tick, as an observer of every key sees them: which
// keys, in which order, each followed by the "userDescription" note.

#include "EngineFixture.h"
#include "WorkingTickWrites.h"

#include "engine/BreakState.h"

#include <string>
#include <vector>

namespace {

using Notes = std::vector<std::string>;

class KeyedWritesTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        launch();
    }

    // Observes the keys and "userDescription" of a state's parameters.
    void listen(BaseState& state, const Notes& keys) {
        for (const std::string& key : keys)
            state.parameters().observe(key, [this](const std::string& k) { notes.push_back(k); });
        state.parameters().observe("userDescription", [this](const std::string&) { notes.push_back("+"); });
    }

    // Each key followed by the note of the description, except where a setter
    // of the state's own takes the key.
    static Notes written(const Notes& keys, const std::string& ownSetter = "") {
        Notes expected;
        for (const std::string& key : keys) {
            expected.push_back(key);
            if (key != ownSetter)
                expected.push_back("+");
        }
        return expected;
    }

    Notes notes;
};

TEST_F(KeyedWritesTest, AWorkingTickWritesEveryParameterInOrderAndTheGaugeOnlyWhenItMoves) {
    Notes keys = kWorkingTickWrites;
    keys.push_back("computedActivityValue");
    keys.push_back("computedTimeToBreakValue");
    listen(working(), keys);

    Notes steady = written(kWorkingTickWrites, "clockKeepsRunningDelay");
    for (const std::string& note : written({"computedTimeToBreakValue"}))
        steady.push_back(note);
    passiveTicks(1);
    EXPECT_EQ(notes, steady) << "an idle tick at gauge 0 leaves the gauge alone";

    // Activity 8 of 480 is a gauge of 0.5, rounded 1: the eighth active tick writes it.
    notes.clear();
    activeTicks(7);
    notes.clear();
    activeTicks(1);
    Notes moving = written(kWorkingTickWrites, "clockKeepsRunningDelay");
    for (const char* key : {"computedActivityValue", "computedTimeToBreakValue"})
        for (const std::string& note : written({key}))
            moving.push_back(note);
    EXPECT_EQ(notes, moving);
    EXPECT_EQ(working().valueForKey("computedActivityValue"), Value(1.0));
}

TEST_F(KeyedWritesTest, ABreakTickWritesEveryParameterInOrder) {
    send("takeBreakNow:");
    ASSERT_EQ(current(), &engine->breakState());
    const Notes breakWrites{
        "activeTicks",
        "localizedAdaptationPeriodText",
        "forceBreak",
        "breakDuration",
        "currentBreakDuration",
        "currentlyObservedBreak",
        "computedRemainingTime",
        "elapsedTicksForInfo",
        "ticksPerStretch",
        "numberOfStretches",
        "ticksPerTip",
        "numberOfTips",
        "maxTicksForInfo",
        "initialBreakDuration",
    };
    listen(engine->breakState(), breakWrites);
    passiveTicks(1);
    // The base step stores "activeTicks" without a note; "initialBreakDuration"
    // is never written back.
    EXPECT_EQ(notes, written(Notes(breakWrites.begin() + 1, breakWrites.end() - 1)));
    EXPECT_EQ(engine->breakState().valueForKey("currentlyObservedBreak"), Value(1));
}

TEST_F(KeyedWritesTest, TheStatesOwnSetterOfTheKeepsRunningDelayRaisesTheBackwardsDelayWithoutNotes) {
    listen(working(), {"clockKeepsRunningDelay", "clockRunsBackwardsDelay"});
    working().setValue("clockKeepsRunningDelay", Value(80));
    EXPECT_EQ(notes, (Notes{"clockKeepsRunningDelay"}));
    EXPECT_EQ(working().valueForKey("clockRunsBackwardsDelay"), Value(80));
    notes.clear();
    working().setValue("clockRunsBackwardsDelay", Value(90));
    EXPECT_EQ(notes, (Notes{"clockRunsBackwardsDelay", "+"}));
    // A write of no value clears the entry through the plain keyed write.
    notes.clear();
    working().setValue("clockKeepsRunningDelay", Value());
    EXPECT_EQ(notes, (Notes{"clockKeepsRunningDelay", "+"}));
    EXPECT_EQ(working().valueForKey("clockKeepsRunningDelay"), Value(0));
}

} // namespace
