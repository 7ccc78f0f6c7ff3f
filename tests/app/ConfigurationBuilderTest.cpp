/*
 * Checks how answers to the setup questions become a working configuration. The builder reads the
 * answers from the settings, writes switches and sound paths back there, and passes intervals,
 * durations and limits to the engine's working and break states through the persistence manager. A
 * test stores some answers, builds, and reads both sides. Answers and results stay in place
 * between builds within one test, so a later build starts from what the earlier ones left.
 */
#include "app/ConfigurationBuilder.h"
#include "engine/BreakState.h"
#include "engine/DefaultsPersistenceManager.h"
#include "engine/Engine.h"
#include "engine/EngineBuilder.h"
#include "engine/EngineServices.h"
#include "engine/RegisteredDefaults.h"
#include "engine/WorkingState.h"
#include "platform/core/Calendar.h"
#include "platform/core/Clock.h"
#include "platform/core/Defaults.h"
#include "platform/core/ManualClock.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

class ConfigurationBuilderTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Tests in one process share this path, so the file is removed both before and after each
        // test.
        path = fs::temp_directory_path() / ("ostrel-config-" + std::to_string(::getpid()) + ".plist");
        fs::remove(path);
        defaults = std::make_unique<Defaults>(path.string());
        // The registered values serve as the answers a test does not give itself, so this comes
        // before any build.
        RegisteredDefaults::registerDefaults(*defaults, nullptr);
        // 10 February, local time: day 41 of the year.
        clock.set(Calendar::date(DateComponents{2026, 2, 10, 12, 0, 0, 0.0}));
        EngineServices services;
        services.defaults = defaults.get();
        services.clock = &clock;
        engine = EngineBuilder::build(services);
    }
    // The engine was given a pointer to the settings, so it goes first; the file is removed once
    // nothing uses it.
    void TearDown() override {
        engine.reset();
        defaults.reset();
        fs::remove(path);
    }

    // Adds to the answers already stored or replaces them; those not named here keep their value
    // from earlier in the test.
    void answer(const std::map<std::string, int64_t>& answers) {
        for (const auto& [key, value] : answers)
            defaults->setInteger(key, value);
    }
    // A new builder is made for each build, while the engine and its states live on, so values
    // left from the build before remain unless they are overwritten.
    void build() {
        ConfigurationBuilder(*defaults, &engine->persistenceManager(), clock).buildConfiguration();
    }
    // Reads the engine's live state, which shows that the values arrived there and not only in the
    // settings.
    Value ws(const char* key) const { return engine->workingState().valueForKey(key); }
    Value bs(const char* key) const { return engine->breakState().valueForKey(key); }

    fs::path path;
    std::unique_ptr<Defaults> defaults;
    // A clock set by hand makes the stored day of the year independent of the day the tests run.
    ManualClock clock;
    std::unique_ptr<Engine> engine;
};

TEST_F(ConfigurationBuilderTest, RegisteredAnswersGiveTheDocumentedConfiguration) {
    build();
    EXPECT_EQ(defaults->integer("activateAdaptationMode"), 1);
    EXPECT_EQ(defaults->integer("durationOfAdaptationPeriodInDays"), 42);
    EXPECT_EQ(defaults->integer("dayOfAdaptationPeriod"), 1);
    EXPECT_EQ(ws("dayOfYear").intValue(), 41);
    // Durations are in ticks, 240 to the minute: 11520 is 48 minutes, 960 is 4, 7200 is 30 and
    // 1200 is 5. Together with the 42 days, these are the figures of span 1 and target 2 in the
    // table of the next test.
    EXPECT_EQ(ws("initialIntervalBetweenBreaks").intValue(), 11520);
    EXPECT_EQ(bs("initialBreakDuration").intValue(), 960);
    EXPECT_EQ(ws("intervalBetweenBreaks").intValue(), 7200);
    EXPECT_EQ(bs("breakDuration").intValue(), 1200);
    EXPECT_EQ(ws("microBreakMode").intValue(), 0);
    EXPECT_EQ(ws("maxActivityLevel").intValue(), 480);
    EXPECT_EQ(ws("clockKeepsRunningDelay").intValue(), 60);
    EXPECT_EQ(ws("clockRunsBackwardsDelay").intValue(), 120);
    EXPECT_EQ(ws("shouldDetectInformalBreak"), Value(false));
    EXPECT_EQ(bs("illustrationStyle").intValue(), 0);
    EXPECT_EQ(bs("numberOfStretches").intValue(), 3);
    EXPECT_EQ(bs("ticksPerStretch").intValue(), 180);
    EXPECT_EQ(bs("numberOfTips").intValue(), 1);
    EXPECT_EQ(bs("ticksPerTip").intValue(), 180);

    for (const char* on : {"playSoundWhenTheBreakStarts", "playSoundWhenTheBreakEnds",
                           "playSoundInbetweenStretches", "playSoundInbetweenTips",
                           "playSoundWhenMessageAppears", "playSoundWhenActivityReachesDangerLevel"}) {
        // A registered value would read the same, so this check is what proves that the builder
        // stored the switch.
        EXPECT_TRUE(defaults->hasPersistentValue(on)) << on;
        EXPECT_TRUE(defaults->boolean(on)) << on;
    }
    for (const char* off :
         {"playSoundWhenActivityReachesWarningLevel", "playSoundWhenActivityDropsToWarningLevel",
          "playSoundWhenActivityReachesDropsToSafeLevel"}) {
        // A missing switch would read as false as well; off has to be written, not just left out.
        EXPECT_TRUE(defaults->hasPersistentValue(off)) << off;
        EXPECT_FALSE(defaults->boolean(off)) << off;
    }
    const std::map<std::string, std::string> sounds{
        {"soundFilePathWhenTheBreakStarts", "/System/Library/Sounds/Pop.aiff"},
        {"soundFilePathWhenTheBreakEnds", "/System/Library/Sounds/Pop.aiff"},
        {"soundFilePathWhenMessageAppears", "/System/Library/Sounds/Pop.aiff"},
        {"soundFilePathInbetweenStretches", "/System/Library/Sounds/Tink.aiff"},
        {"soundFilePathInbetweenTips", "/System/Library/Sounds/Tink.aiff"},
        {"soundFilePathWhenActivityReachesWarningLevel", "/System/Library/Sounds/Submarine.aiff"},
        {"soundFilePathWhenActivityReachesDangerLevel", "/System/Library/Sounds/Basso.aiff"},
        {"soundFilePathWhenActivityReachesDropsToSafeLevel", "/System/Library/Sounds/Hero.aiff"},
        {"soundFilePathWhenActivityDropsToWarningLevel", "/System/Library/Sounds/Tink.aiff"}};
    for (const auto& [key, sound] : sounds) {
        EXPECT_TRUE(defaults->hasPersistentValue(key)) << key;
        EXPECT_EQ(defaults->string(key), sound) << key;
    }
}

TEST_F(ConfigurationBuilderTest, PreventionAdaptationForEveryPresentSpanAndTarget) {
    struct Row {
        int span, target;
        bool adaptation;
        int days, initialInterval, initialBreak, interval, breakLength; // minutes
    };
    // In the two rows without adaptation, the zeros for days and initial values are placeholders
    // that no check reads.
    const Row rows[] = {
        {1, 1, true, 56, 48, 4, 20, 5},  {1, 2, true, 42, 48, 4, 30, 5}, {1, 3, true, 14, 50, 8, 50, 10},
        {2, 1, true, 90, 60, 4, 20, 5},  {3, 2, true, 90, 60, 4, 30, 5}, {2, 3, true, 90, 60, 8, 50, 10},
        {3, 3, true, 90, 60, 8, 50, 10}, {4, 1, true, 14, 24, 4, 20, 5}, {4, 2, false, 0, 0, 0, 30, 5},
        {4, 3, false, 0, 0, 0, 50, 10},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE("span " + std::to_string(row.span) + " target " + std::to_string(row.target));
        // No row yields -1, so a value that is still -1 after the build was not written. Without
        // this reset, the last two rows would see the initial values of the rows before them.
        engine->workingState().setValue("initialIntervalBetweenBreaks", Value(int32_t(-1)));
        engine->breakState().setValue("initialBreakDuration", Value(int32_t(-1)));
        defaults->removeObject("durationOfAdaptationPeriodInDays");
        answer({{"suaCurrentlyWorkingAtComputer", row.span}, {"suaPersonalTarget", row.target}});
        build();
        EXPECT_EQ(defaults->integer("activateAdaptationMode"), row.adaptation ? 1 : 0);
        // For example, the first row's 20 minutes are expected as 4800 ticks.
        EXPECT_EQ(ws("intervalBetweenBreaks").intValue(), row.interval * 240);
        EXPECT_EQ(bs("breakDuration").intValue(), row.breakLength * 240);
        if (row.adaptation) {
            EXPECT_EQ(defaults->integer("durationOfAdaptationPeriodInDays"), row.days);
            EXPECT_EQ(ws("initialIntervalBetweenBreaks").intValue(), row.initialInterval * 240);
            EXPECT_EQ(bs("initialBreakDuration").intValue(), row.initialBreak * 240);
        } else {
            // Without adaptation the day count is not stored at all, and the initial interval and
            // break keep their marker.
            EXPECT_FALSE(defaults->hasPersistentValue("durationOfAdaptationPeriodInDays"));
            EXPECT_EQ(ws("initialIntervalBetweenBreaks").intValue(), -1);
            EXPECT_EQ(bs("initialBreakDuration").intValue(), -1);
        }
    }
}

TEST_F(ConfigurationBuilderTest, RecoveryTargetsSetTenMinuteBreaksWithoutAdaptation) {
    // Switched on beforehand, so the 0 after the first build shows that recovery turns adaptation
    // off and does not just leave it alone.
    defaults->setInteger("activateAdaptationMode", 1);
    const std::pair<int, int> targets[] = {{1, 10}, {2, 20}, {3, 30}, {4, 50}};
    for (const auto& [target, interval] : targets) {
        answer({{"suaPreventionOrRecovery", 2}, {"suaRecoveryTarget", target}});
        build();
        EXPECT_EQ(defaults->integer("activateAdaptationMode"), 0);
        EXPECT_EQ(ws("intervalBetweenBreaks").intValue(), interval * 240);
        // 2400 ticks are the ten minutes, the same for each of the four targets; only the interval
        // changes, up to 50 * 240 = 12000.
        EXPECT_EQ(bs("breakDuration").intValue(), 2400);
    }
    // Recovery micro-breaks are on by default; no tablet: 90 s.
    EXPECT_EQ(ws("microBreakMode").intValue(), 1);
    EXPECT_EQ(ws("maxActivityLevel").intValue(), 360);

    // A target the table does not list leaves the durations alone.
    engine->workingState().setValue("intervalBetweenBreaks", Value(int32_t(1234)));
    // Recovery is still chosen from the loop above; only the target changes.
    answer({{"suaRecoveryTarget", 7}});
    build();
    EXPECT_EQ(ws("intervalBetweenBreaks").intValue(), 1234);
}

TEST_F(ConfigurationBuilderTest, VeryFormalWorkplaceSilencesActivitySoundsOnly) {
    // The same sound answer serves both builds in this test, so the difference between them comes
    // from culture and environment.
    answer({{"suaWorkplaceCulture", 1}, {"suaEnvironment", 2}, {"suaSoundPreferences", 3}});
    build();
    for (const char* on :
         {"playSoundWhenTheBreakStarts", "playSoundWhenTheBreakEnds", "playSoundInbetweenStretches",
          "playSoundInbetweenTips", "playSoundWhenMessageAppears"})
        EXPECT_TRUE(defaults->boolean(on)) << on;
    for (const char* off :
         {"playSoundWhenActivityReachesDangerLevel", "playSoundWhenActivityReachesWarningLevel",
          "playSoundWhenActivityDropsToWarningLevel", "playSoundWhenActivityReachesDropsToSafeLevel"})
        EXPECT_FALSE(defaults->boolean(off)) << off;

    // Score 5 is neither very formal nor formal: every sound on, the program's own sounds.
    answer({{"suaWorkplaceCulture", 3}, {"suaEnvironment", 3}});
    build();
    EXPECT_TRUE(defaults->boolean("playSoundWhenActivityReachesWarningLevel"));
    EXPECT_TRUE(defaults->boolean("playSoundWhenActivityReachesDangerLevel"));
    // A name of one component refers to a sound in the program's bundle, a full path to a named
    // system sound. Danger keeps its system sound here although the break start does not.
    EXPECT_EQ(defaults->string("soundFilePathWhenTheBreakStarts"), "Break Time");
    EXPECT_EQ(defaults->string("soundFilePathWhenActivityReachesDangerLevel"),
              "/System/Library/Sounds/Basso.aiff");
}

TEST_F(ConfigurationBuilderTest, NoSoundsOrAnUnlistedSoundAnswer) {
    answer({{"suaSoundPreferences", 1}});
    build();
    EXPECT_FALSE(defaults->boolean("playSoundWhenTheBreakStarts"));
    EXPECT_FALSE(defaults->boolean("playSoundWhenActivityReachesDangerLevel"));

    // The build before stored false for both keys. They are removed so that their absence
    // afterwards proves that an unlisted answer writes no switch at all.
    for (const char* key : {"playSoundWhenTheBreakStarts", "playSoundWhenActivityReachesDangerLevel"})
        defaults->removeObject(key);
    answer({{"suaSoundPreferences", 9}});
    build();
    EXPECT_FALSE(defaults->hasPersistentValue("playSoundWhenTheBreakStarts"));
    EXPECT_FALSE(defaults->hasPersistentValue("playSoundWhenActivityReachesDangerLevel"));
}

TEST_F(ConfigurationBuilderTest, CasualWorkplacePosturePriorityAndTablet) {
    // Culture 4 and working at home: score -3, fun and informal.
    answer({{"suaWorkplaceCulture", 4},
            {"suaEnvironment", 4},
            {"suaPreventionPriority", 1},
            {"suaInputDevice", 4}});
    defaults->setBool("suaPreventionActivateMicrobreak", true);
    build();
    EXPECT_EQ(bs("illustrationStyle").intValue(), 1);
    EXPECT_EQ(ws("shouldDetectInformalBreak"), Value(true));
    EXPECT_EQ(bs("numberOfStretches").intValue(), 4);
    // The second delay is twice the first in each configuration tested: 120 and 240 here, 60 and
    // 120 with the registered answers, 20 and 40 further down.
    EXPECT_EQ(ws("clockKeepsRunningDelay").intValue(), 120);
    EXPECT_EQ(ws("clockRunsBackwardsDelay").intValue(), 240);
    EXPECT_EQ(ws("clockRunsBackwardsActive"), Value(false));
    EXPECT_EQ(ws("microBreakMode").intValue(), 3);
    // With this input device the limit is four times the one seen in the other tests: 1920 against
    // 480 in prevention, and 1440 against 360 in recovery below.
    EXPECT_EQ(ws("maxActivityLevel").intValue(), 1920);
    EXPECT_EQ(defaults->string("soundFilePathWhenTheBreakStarts"), "Break Time");
    EXPECT_EQ(defaults->string("soundFilePathWhenTheBreakEnds"), "Nice Chime");
    EXPECT_EQ(defaults->string("soundFilePathWhenMessageAppears"), "Nice Chime");
    EXPECT_EQ(defaults->string("soundFilePathWhenActivityReachesWarningLevel"), "Warning Ambience");
    EXPECT_EQ(defaults->string("soundFilePathWhenActivityReachesDangerLevel"), "Danger");
    EXPECT_EQ(defaults->string("soundFilePathWhenActivityReachesDropsToSafeLevel"), "All Clear");

    // The recovery priority counts only in recovery: priority 2 there.
    answer({{"suaPreventionOrRecovery", 2}, {"suaRecoveryPriority", 2}});
    build();
    EXPECT_EQ(ws("clockKeepsRunningDelay").intValue(), 20);
    EXPECT_EQ(ws("clockRunsBackwardsDelay").intValue(), 40);
    EXPECT_EQ(ws("shouldDetectInformalBreak"), Value(false));
    EXPECT_EQ(ws("maxActivityLevel").intValue(), 1440);

    // Culture 2 keeps the formal illustrations in an informal place.
    answer({{"suaWorkplaceCulture", 2}});
    build();
    EXPECT_EQ(bs("illustrationStyle").intValue(), 0);
}

TEST_F(ConfigurationBuilderTest, ObserversOfTheSettingsSeeTheWritesAtOnce) {
    int seen = 0;
    defaults->observe("activateAdaptationMode", [&] { ++seen; });
    build();
    // Exactly one notification has arrived by the time the build returns, with no event loop
    // running in between.
    EXPECT_EQ(seen, 1);
}

using ConfigurationBuilderDeathTest = ConfigurationBuilderTest;

// GoogleTest runs suites whose name ends in DeathTest before the others, which is the use of the
// alias above.
TEST_F(ConfigurationBuilderDeathTest, MissingStatesAreAssertionFailures) {
    // This style starts the test program anew for each death check instead of only forking, which
    // also works when threads are running. The child has its own process id and so its own
    // settings file.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The working state is looked for first, so having no manager at all is reported as that state
    // missing.
    EXPECT_DEATH(ConfigurationBuilder(*defaults, nullptr, clock).buildConfiguration(),
                 "working state not connected");
    DefaultsPersistenceManager onlyWorking(*defaults, clock);
    // With the working state registered, the builder gets past the first check and stops at the
    // second, which a missing manager can never reach.
    onlyWorking.registerSender(&engine->workingState());
    EXPECT_DEATH(ConfigurationBuilder(*defaults, &onlyWorking, clock).buildConfiguration(),
                 "breakState not connected");
}

} // namespace
