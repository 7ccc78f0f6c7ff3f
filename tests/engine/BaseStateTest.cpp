/*
 * Covers the parameter store that states share, and the state machine that feeds the current state
 * and forwards commands. The parameter tests use a small sample state on a bare context, with no
 * engine. The state machine tests run a whole engine from the shared fixture, where launch()
 * delivers the gap since the last quit before ordinary ticks count. The last test checks that a
 * sub-state cut off from its owner ends the process.
 */
#include "EngineFixture.h"

#include "engine/BreakState.h"
#include "engine/CountdownSubStateOfWorkingState.h"
#include "engine/DisplayTipSubStateOfBreakState.h"
#include "engine/EngineContext.h"

#include <gtest/gtest.h>

namespace {

// A state with a few parameters of its own, for the keyed interface.
class SampleState : public BaseState {
public:
    std::string persistenceId() const override { return "SampleState"; }
    // One integer, one string and one fraction, so that conversion and clearing can be checked by
    // kind.
    ValueDictionary defaultParameters() const override {
        return {{"extraTime", Value(int32_t(7))}, {"label", Value("text")}, {"ratio", Value(0.5)}};
    }
};

class BaseStateTest : public ::testing::Test {
protected:
    // Init is what fills in the default parameters; the tests read them without any further call.
    // The context is declared before the state and so outlives it.
    void SetUp() override { state.init(context); }
    EngineContext context;
    SampleState state;
};

} // namespace

TEST_F(BaseStateTest, StartsWithItsDefaultParameters) {
    EXPECT_EQ(state.getParamInt("extraTime", 0), 7);
    EXPECT_EQ(state.getParamString("label"), "text");
    EXPECT_DOUBLE_EQ(state.getParamDouble("ratio", 0), 0.5);
    // A missing key gives the caller's fallback, or an empty string where the getter takes none.
    EXPECT_EQ(state.getParamString("absent"), "");
    EXPECT_EQ(state.getParamInt("absent", 42), 42);
    EXPECT_TRUE(state.getParamBool("absent", true));
}

TEST_F(BaseStateTest, ReadsNumbersFromStrings) {
    // The stored value stays text as written; the integer getter converts it when reading.
    state.setValue("count", Value("12"));
    EXPECT_EQ(state.getParamInt("count", 0), 12);
}

TEST_F(BaseStateTest, MergingStoredParametersKeepsDefaultsThatAreNotStored) {
    // Stored values win over defaults, defaults that were not stored survive, and a stored key
    // unknown to the defaults is taken in, not dropped.
    state.setCurrentDefaults({{"label", Value("stored")}, {"retired", Value(int32_t(3))}});
    EXPECT_EQ(state.getParamString("label"), "stored");
    EXPECT_EQ(state.getParamInt("extraTime", 0), 7);
    EXPECT_EQ(state.getParamInt("retired", 0), 3);
}

TEST_F(BaseStateTest, MergingNotifiesEveryKey) {
    std::vector<std::string> notified;
    for (const char* key : {"extraTime", "label", "ratio"})
        state.parameters().observe(key, [&](const std::string& k) { notified.push_back(k); });
    // Only the label changes, yet observers of the other two keys are called as well. The
    // comparison also fixes the order and that each is called once.
    state.setCurrentDefaults({{"label", Value("stored")}});
    EXPECT_EQ(notified, (std::vector<std::string>{"extraTime", "label", "ratio"}));
}

TEST_F(BaseStateTest, KeyedWriteNotifiesTheKeyAndTheDescription) {
    std::vector<std::string> notified;
    state.parameters().observe("extraTime", [&](const std::string& k) { notified.push_back(k); });
    state.parameters().observe("userDescription", [&](const std::string& k) { notified.push_back(k); });
    state.parameters().observe("label", [&](const std::string& k) { notified.push_back(k); });
    state.setValue("extraTime", Value(int32_t(9)));
    // The description is derived from the parameters, so a write announces it too, after the key
    // itself. The observer on the label stays silent.
    EXPECT_EQ(notified, (std::vector<std::string>{"extraTime", "userDescription"}));
    EXPECT_EQ(state.valueForKey("extraTime"), Value(int32_t(9)));
}

TEST_F(BaseStateTest, KeyedWriteOfNoValueClearsByKind) {
    // An empty Value clears by the kind held so far: text becomes "", a number becomes integer 0
    // even if it was a fraction, and a key that does not exist is not created.
    state.setValue("label", Value());
    EXPECT_EQ(state.valueForKey("label"), Value(""));
    state.setValue("ratio", Value());
    EXPECT_EQ(state.valueForKey("ratio").kind(), Value::Kind::Int);
    EXPECT_EQ(state.valueForKey("ratio").intValue(), 0);
    state.setValue("absent", Value());
    EXPECT_FALSE(state.parameters().contains("absent"));
}

TEST_F(BaseStateTest, ParameterListIsACopy) {
    ValueDictionary copy = state.parameterList();
    state.setValue("extraTime", Value(int32_t(1)));
    EXPECT_EQ(copy.get("extraTime").intValue(), 7);
}

TEST_F(BaseStateTest, DefaultStatusItemAnswers) {
    std::optional<AttributedString> text = state.getMenuItemText();
    ASSERT_TRUE(text);
    EXPECT_EQ(text->string(), "Ostrel 5");
    ASSERT_FALSE(text->runs().empty());
    // The first run is the "Ost" of the title, in red. The check for an empty list above has to
    // stop the test before this indexing.
    EXPECT_EQ(text->runs()[0].length, 3u);
    EXPECT_EQ(text->runs()[0].color, Color::systemRed());
    EXPECT_EQ(state.getMenuItemImage(), Image::miniIconForTransparency(1.0));
    EXPECT_EQ(state.getApplicationIcon(), Image::named("Icon"));
    EXPECT_FALSE(state.isDisabled());
    // The answer is a present 0, which differs from an empty optional.
    EXPECT_EQ(state.getActiveTicks(), std::optional<int32_t>(0));
}

using StateMachineTest = EngineFixture;

TEST_F(StateMachineTest, StartsInTheWorkingStateWithoutSubState) {
    EXPECT_EQ(current(), &working());
    EXPECT_EQ(working().getCurrentSubState(), nullptr);
    EXPECT_EQ(engine->stateMachine().name(), "DefaultStateMachine");
    // The route runs from the activity monitor to the state machine to the current state; commands
    // depend on these links.
    EXPECT_EQ(engine->stateMachine().nextResponder(), &working());
    EXPECT_EQ(engine->activityMonitor().nextResponder(), &engine->stateMachine());
}

TEST_F(StateMachineTest, TicksBeforeTheLaunchGapSkipTheSubStateStep) {
    // Without launch() the ticks still redraw, 3 + 3 = 6, but the working state's elapsed count
    // stays at 0.
    activeTicks(3);
    passiveTicks(3);
    EXPECT_EQ(workingParam("elapsedTicks"), 0);
    EXPECT_EQ(record.redraws, 6);
}

TEST_F(StateMachineTest, RedrawsWithTheStateCurrentAfterTheTick) {
    launch();
    activeTicks(4800);
    // Cleared so that the check below cannot pass on a redraw from the active ticks.
    record.lastRedrawn = nullptr;
    passiveTicks(1);
    EXPECT_EQ(record.lastRedrawn, &working());
    // The countdown is waiting; the 60th idle tick starts the break.
    passiveTicks(59);
    EXPECT_EQ(current(), &working());
    int redrawsBefore = record.redraws;
    // This is the 61st passive tick in all: one, then 59 that leave the working state current,
    // then this one. It redraws once, already with the break as the current state, so the machine
    // must redraw after the state has handled the tick.
    passiveTicks(1);
    EXPECT_EQ(record.lastRedrawn, &engine->breakState());
    EXPECT_EQ(record.redraws, redrawsBefore + 1);
}

TEST_F(StateMachineTest, SleepingTicksDoNotRedraw) {
    launch();
    int before = record.redraws;
    engine->stateMachine().sleepingTicks(10);
    EXPECT_EQ(record.redraws, before);
}

TEST_F(StateMachineTest, CommandsTravelTheRouteToTheCurrentState) {
    // Declared before the engine, so the responder the engine is linked to outlives it.
    Responder application;
    EngineServices services;
    services.defaults = defaults.get();
    services.clock = &clock;
    services.applicationResponder = &application;
    std::unique_ptr<Engine> routed = EngineBuilder::build(services);
    EXPECT_EQ(application.nextResponder(), static_cast<Responder*>(&routed->activityMonitor()));
    // Does for this separately built engine what launch() does for the fixture's own.
    routed->deliverTimeSinceLastQuit();
    EXPECT_TRUE(application.tryToPerform(Selector("takeBreakNow:"), nullptr));
    EXPECT_EQ(&routed->currentState(), static_cast<BaseState*>(&routed->breakState()));
    // The break's current sub-state is on the route: next: reaches the stretches.
    EXPECT_TRUE(application.tryToPerform(Selector("next:"), nullptr));
    // The working state has left the route, so the command that just worked finds no taker now. An
    // unknown command likewise returns false at the end of the route.
    EXPECT_FALSE(application.tryToPerform(Selector("takeBreakNow:"), nullptr));
    EXPECT_FALSE(application.tryToPerform(Selector("noSuchCommand:"), nullptr));
}

TEST_F(StateMachineTest, EveryStateHasItsClassNameAsPersistenceId) {
    std::vector<std::string> ids;
    for (PersistableDefaults* object : engine->persistenceManager().managedObjects())
        ids.push_back(object->persistenceId());
    // The order is compared too, so a state that is added, renamed or registered elsewhere in the
    // sequence needs a change here.
    EXPECT_EQ(ids, (std::vector<std::string>{
                       "WorkingState", "ActiveSubStateOfWorkingState", "CountdownSubStateOfWorkingState",
                       "MicroBreakSubStateOfWorkingState", "BreakState", "DisplayStretchSubStateOfBreakState",
                       "DisplayTipSubStateOfBreakState", "TakingBreakSubStateOfBreakState",
                       "DisabledFor2HoursState", "DisabledFor4HoursState", "DisabledForRestOfTodayState"}));
}

TEST_F(BaseStateTest, ObservesEveryKeyAtOnce) {
    std::vector<std::string> notified;
    state.registerObserverForAllValues([&](const std::string& key) { notified.push_back(key); });
    state.setValue("label", Value("x"));
    state.setValue("ratio", Value(1.0));
    // This key did not exist when the observer was registered, so its write goes unnoticed. The
    // description that keyed writes also announce is absent too, as it is not among the stored
    // parameters.
    state.setValue("later", Value(int32_t(1)));
    EXPECT_EQ(notified, (std::vector<std::string>{"label", "ratio"}));
}

using LostConnectionDeathTest = EngineFixture;

TEST_F(LostConnectionDeathTest, SubStatesWithoutTheirOwnerStop) {
    // In this style the child process runs the test again from its start instead of continuing a
    // fork, so the assignments before each check happen there too. The parent never executes the
    // activation and can go on to the second check.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    engine->countdownState().superState = nullptr;
    EXPECT_DEATH(engine->countdownState().activate(nullptr),
                 "countdown state has lost its connection to the working state");
    engine->displayTipState().superState = nullptr;
    EXPECT_DEATH(engine->displayTipState().activate(nullptr),
                 "Display Tip State has lost its connection to the break state");
}
