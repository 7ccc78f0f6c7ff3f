/*
 * Checks that the engine's states keep their parameters across a quit, stored under
 * "persistentSettings" next to "lastQuitTime". The round trip uses real processes: the parent test
 * starts this program twice, once to write and once to read, so that only the file on disk links
 * the two steps. An environment variable tells the child which step to take, and the exit code
 * carries its result back. The fixture tests cover the rest inside one process: a first launch,
 * partial or malformed stored data, duplicate ids and the time since the last quit.
 */
#include "EngineFixture.h"

#include "engine/ActiveSubStateOfWorkingState.h"
#include "engine/BreakState.h"
#include "engine/DefaultsPersistenceManager.h"
#include "platform/core/ManualClock.h"
#include "support/ChildProcess.h"
#include "support/TemporaryXdgDirs.h"

#include <cstdlib>
#include <filesystem>

namespace {

// Serves two purposes: its presence marks a process as a child, and its value, "write" or "read",
// selects the step.
constexpr const char* kStepVariable = "OSTREL_ENGINE_PERSISTENCE_STEP";
// The half second is exact in a double and would be lost if the time were stored in whole seconds.
constexpr TimeInterval kQuitTime = 795000000.5;

// The ids of the eleven states that get an entry when the engine writes. The read step looks for
// each of them, so a new persistent state needs its id here.
const std::vector<std::string> kStateIds{"WorkingState",
                                         "ActiveSubStateOfWorkingState",
                                         "CountdownSubStateOfWorkingState",
                                         "MicroBreakSubStateOfWorkingState",
                                         "BreakState",
                                         "DisplayStretchSubStateOfBreakState",
                                         "DisplayTipSubStateOfBreakState",
                                         "TakingBreakSubStateOfBreakState",
                                         "DisabledFor2HoursState",
                                         "DisabledFor4HoursState",
                                         "DisabledForRestOfTodayState"};

// The engine gets plain pointers to both arguments, so they must outlive it; callers declare them
// first and so destroy them last. The null argument means that no dock mode step runs.
std::unique_ptr<Engine> buildOver(Defaults& defaults, Clock& clock) {
    RegisteredDefaults::registerDefaults(defaults, nullptr);
    EngineServices services;
    services.defaults = &defaults;
    services.clock = &clock;
    return EngineBuilder::build(services);
}

// Runs this test program again as a fresh process for one step of the round trip.
int runStep(const std::string& step) {
    // On Linux this link names the running executable, so the child is the same build whatever the
    // working directory is.
    std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    // The filter keeps the child to the step test alone; without it the child would run the parent
    // test too and start children of its own. A failed expectation makes the exit code nonzero.
    return ChildProcess::run({self, "--gtest_filter=PersistenceStep.InAFreshProcess"},
                             {{kStepVariable, step}}, 60);
}

} // namespace

// One step of the round trip, run only as a child of the test below.
TEST(PersistenceStep, InAFreshProcess) {
    const char* step = std::getenv(kStepVariable);
    if (!step)
        GTEST_SKIP() << "runs as a step of PersistenceTest.WriteThenLoadInAFreshProcess";
    Defaults defaults(Defaults::standardPath());
    ManualClock clock(kQuitTime);
    std::unique_ptr<Engine> engine = buildOver(defaults, clock);
    if (std::string(step) == "write") {
        // No state has the id "RetiredState". Its entry is put in before the load and must still
        // hold 7 after the write, so writing has to keep entries it has no object for.
        defaults.setObject(
            "persistentSettings",
            PropertyList(PropertyList::Dictionary{
                {"RetiredState", PropertyList(PropertyList::Dictionary{{"keep", PropertyList(7)}})}}));
        engine->loadDefaults();
        // 6000 differs from the 4800 of a fresh engine, so the read step can tell a restored value
        // from a default.
        engine->workingState().setValue("intervalBetweenBreaks", Value(int32_t(6000)));
        engine->workingState().setValue("showWarning5MinutesBeforeBreak", Value(true));
        engine->breakState().setValue("numberOfTips", Value(int32_t(2)));
        engine->breakState().setValue("localizedAdaptationPeriodText",
                                      Value("Day 2 of your 30 day adaptation period."));
        engine->writeDefaults();
        return;
    }
    // A misspelt step fails here instead of passing as a read.
    ASSERT_EQ(std::string(step), "read");
    engine->loadDefaults();
    EXPECT_DOUBLE_EQ(engine->persistenceManager().lastQuitTime(), kQuitTime);
    EXPECT_EQ(engine->workingState().valueForKey("intervalBetweenBreaks"), Value(int32_t(6000)));
    EXPECT_EQ(engine->workingState().valueForKey("showWarning5MinutesBeforeBreak"), Value(true));
    // The write step never set this one, so it has to come back with its usual value.
    EXPECT_EQ(engine->workingState().valueForKey("maxActivityLevel"), Value(int32_t(480)));
    EXPECT_EQ(engine->breakState().valueForKey("numberOfTips"), Value(int32_t(2)));
    EXPECT_EQ(engine->breakState().getParamString("localizedAdaptationPeriodText"),
              "Day 2 of your 30 day adaptation period.");
    PropertyList settings = defaults.object("persistentSettings");
    const PropertyList::Dictionary& stored = settings.dictionaryValue();
    // Eleven states and the retired entry make 12. With the loop below, this rules out both
    // missing and surplus entries.
    EXPECT_EQ(stored.size(), kStateIds.size() + 1);
    for (const std::string& id : kStateIds)
        EXPECT_EQ(stored.count(id), 1u) << id;
    EXPECT_EQ(stored.at("RetiredState")["keep"].integerValue(), 7);
}

// The directories stay in place over both steps, since the second reads what the first left there.
// Each assertion ends the test, so nothing is read after a failed write.
TEST(PersistenceTest, WriteThenLoadInAFreshProcess) {
    TemporaryXdgDirs dirs;
    ASSERT_EQ(runStep("write"), 0);
    ASSERT_TRUE(std::filesystem::exists(dirs.defaultsPath()));
    ASSERT_EQ(runStep("read"), 0);
}

using PersistenceManagerTest = EngineFixture;

// A quit time without stored settings still counts as a first launch: 1234 is not taken over and
// the parameters keep their defaults.
TEST_F(PersistenceManagerTest, FirstLaunchRestoresNothing) {
    defaults->setReal("lastQuitTime", 1234.0);
    engine->loadDefaults();
    EXPECT_EQ(engine->persistenceManager().lastQuitTime(), 0.0);
    EXPECT_EQ(workingParam("intervalBetweenBreaks"), 4800);
}

TEST_F(PersistenceManagerTest, WritesElevenEntriesAndTheQuitTime) {
    engine->writeDefaults();
    PropertyList settings = defaults->object("persistentSettings");
    const PropertyList::Dictionary& stored = settings.dictionaryValue();
    ASSERT_EQ(stored.size(), 11u);
    EXPECT_DOUBLE_EQ(defaults->real("lastQuitTime"), clock.now());
    // A state without parameters still gets an entry, an empty dictionary.
    EXPECT_TRUE(stored.at("ActiveSubStateOfWorkingState").dictionaryValue().empty());
    const PropertyList::Dictionary& working = stored.at("WorkingState").dictionaryValue();
    EXPECT_EQ(working.at("maxActivityLevel").integerValue(), 480);
    EXPECT_EQ(working.at("shouldDetectInformalBreak").kind(), PropertyList::Kind::Bool);
    EXPECT_EQ(stored.at("BreakState")["localizedAdaptationPeriodText"].kind(), PropertyList::Kind::String);
    // The file holds them too.
    Defaults reread(defaults->path());
    EXPECT_EQ(reread.object("persistentSettings").dictionaryValue().size(), 11u);
}

// Merging works key by key: 7200 and 100 are taken over, while maxActivityLevel, which is not
// stored, stays at 480. The string in place of the BreakState dictionary is passed over without
// harm to its neighbours or to the quit time.
TEST_F(PersistenceManagerTest, StoredEntriesMergeIntoTheDefaults) {
    defaults->setObject("persistentSettings",
                        PropertyList(PropertyList::Dictionary{
                            {"WorkingState", PropertyList(PropertyList::Dictionary{
                                                 {"intervalBetweenBreaks", PropertyList(7200)},
                                                 {"elapsedTicks", PropertyList(100)}})},
                            {"BreakState", PropertyList("not a dictionary")},
                        }));
    defaults->setReal("lastQuitTime", 5000.0);
    engine->loadDefaults();
    EXPECT_EQ(workingParam("intervalBetweenBreaks"), 7200);
    EXPECT_EQ(workingParam("elapsedTicks"), 100);
    EXPECT_EQ(workingParam("maxActivityLevel"), 480);
    EXPECT_EQ(engine->breakState().valueForKey("breakDuration"), Value(int32_t(1200)));
    EXPECT_EQ(engine->persistenceManager().lastQuitTime(), 5000.0);
}

// A number where the dictionary belongs must stop neither the load nor the next write, which puts
// a full dictionary in its place.
TEST_F(PersistenceManagerTest, AMalformedSettingsValueIsIgnored) {
    defaults->setObject("persistentSettings", PropertyList(int64_t(3)));
    engine->loadDefaults();
    engine->writeDefaults();
    EXPECT_EQ(defaults->object("persistentSettings").dictionaryValue().size(), 11u);
}

// Both objects stay managed although they share an id; only the lookup by id is limited to one,
// the last registered.
TEST_F(PersistenceManagerTest, ALaterObjectWithTheSameIdReplacesTheEarlierInTheLookupOnly) {
    DefaultsPersistenceManager manager(*defaults, clock);
    EngineContext context;
    struct Named : BaseState {
        std::string persistenceId() const override { return "Same"; }
    } first, second;
    first.init(context);
    second.init(context);
    manager.registerSender(&first);
    manager.registerSender(&second);
    EXPECT_EQ(manager.objectForPersistenceId("Same"), &second);
    EXPECT_EQ(manager.managedObjects().size(), 2u);
    EXPECT_EQ(manager.objectForPersistenceId("Other"), nullptr);
}

// The gap is measured from the stored quit time, so the second engine has to load before it
// delivers. The clock moves 60 seconds between the write and the new build.
TEST_F(PersistenceManagerTest, TheLaunchGapSinceTheStoredQuitTime) {
    engine->writeDefaults();
    clock.advance(60);
    build();
    engine->loadDefaults();
    engine->deliverTimeSinceLastQuit();
    EXPECT_FALSE(record.has("message informal break detected message")) << "a minute away is no break";
    EXPECT_EQ(working().getCurrentSubState(), static_cast<BaseState*>(&engine->activeState()));
}
