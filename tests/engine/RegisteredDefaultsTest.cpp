/*
 * Checks the settings the engine registers as fallbacks and the services that depend on settings
 * or on the clock: the dock mode step, the system version with its dark mode answer, and the log.
 * The registered table is compared with a handwritten list of rows, kind by kind. Tests that store
 * settings use a temporary file of their own. The dark mode source and its clock are shared by the
 * whole process, so a test that installs local ones has to take them out again before it ends.
 */
#include "engine/RegisteredDefaults.h"
#include "engine/DebugManager.h"
#include "engine/DockModeStep.h"
#include "engine/Engine.h"
#include "engine/EngineBuilder.h"
#include "engine/MacOSXVersion.h"
#include "engine/NullDarkModeSource.h"
#include "engine/PsLog.h"
#include "platform/core/Clock.h"
#include "platform/core/ManualClock.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// Counts how often registration asks for the foreground mode.
class CountingDockModeStep : public DockModeStep {
public:
    void becomeForegroundApplication() override { ++count; }
    int count{0};
};

// Gives each test an empty settings file. The process id in the name keeps test programs running
// at the same time apart.
class SettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        path =
            std::filesystem::temp_directory_path() / ("ostrel-engine-defaults-" + std::to_string(::getpid()));
        // A file left by an earlier process with the same id would add stored values; removing a
        // file that does not exist is no error.
        std::filesystem::remove(path);
        defaults = std::make_unique<Defaults>(path.string());
    }
    void TearDown() override {
        // Lets go of the settings object before its file is deleted.
        defaults.reset();
        std::filesystem::remove(path);
    }
    std::filesystem::path path;
    std::unique_ptr<Defaults> defaults;
};

} // namespace

// The flag decides on a single key: with it the table has 60 entries, without it 59, and the one
// that goes is bigSurCompatibilityMode.
TEST(RegisteredDefaults, HasSixtyKeysFromElevenOn) {
    EXPECT_EQ(RegisteredDefaults::table(true).size(), 60u);
    EXPECT_EQ(RegisteredDefaults::table(false).size(), 59u);
    EXPECT_FALSE(RegisteredDefaults::table(false).contains("bigSurCompatibilityMode"));
}

namespace {

// Separates more cases than a property list does. Float and Double are both stored as reals and
// differ only in how exactly they are compared; a colour is stored as archived data.
enum class Kind { Boolean, Integer, Float, Double, String, Colour, Dictionary };

// One expected setting. Only the field that belongs to the kind is compared; the others keep their
// initial values.
struct Row {
    std::string key;
    Kind kind;
    // The value: a boolean or a number as a double, a string, or a colour.
    double number{0};
    std::string text{};
    Color colour{};
};

// Kept as 1 or 0 in the number field and turned back into a boolean by comparing with 0.
Row boolean(std::string key, bool value) {
    return {std::move(key), Kind::Boolean, value ? 1.0 : 0.0};
}
// Every 32-bit integer fits a double exactly, so nothing is lost before the comparison casts it
// back.
Row integer(std::string key, int value) {
    return {std::move(key), Kind::Integer, double(value)};
}
// Keeps the full double; rounding to single precision happens only when the values are compared.
Row single(std::string key, double value) {
    return {std::move(key), Kind::Float, value};
}
Row string(std::string key, std::string value) {
    return {std::move(key), Kind::String, 0, std::move(value)};
}
Row colour(std::string key, Color value) {
    return {std::move(key), Kind::Colour, 0, {}, value};
}
// Carries no value, since the test asks only that the dictionary is empty.
Row emptyDictionary(std::string key) {
    return {std::move(key), Kind::Dictionary};
}

const char* const kTink = "/System/Library/Sounds/Tink.aiff";

// Every registered setting with its kind and value, as a fresh user reads them.
std::vector<Row> registeredRows() {
    // Describes the table with bigSurCompatibilityMode in it, hence 60 rows. lastQuitTime is the
    // only row of kind Double and is written out without a helper. A setting added to the table
    // needs a row here and a new count in the tests.
    return {
        boolean("showMenuBar", true),
        boolean("switchApps", true),
        boolean("showDebugMenu", false),
        single("breakWindowAlphaFront", 0.6),
        single("messageWindowAlphaFront", 0.8),
        single("activityMonitorAlphaFront", 0.8),
        single("activityMonitorAlphaBackground", 0.5),
        {"lastQuitTime", Kind::Double, 0.0},
        integer("illustrationStyle", 0),
        integer("statusMenuColorRestrictedToIcon", 1),
        boolean("menuBarItemShowActivityLevel", true),
        boolean("menuBarItemDisplaySeconds", true),
        boolean("menuBarItemShowApplicationName", true),
        boolean("menuBarItemShowTimeToNextBreak", true),
        integer("statusMenuMode", 1),
        colour("safeColor", {0, 0.4, 0, 1}),
        colour("warningColor", {1, 0.5, 0, 1}),
        colour("dangerColor", {1, 0, 0, 1}),
        colour("breakColor", {0, 0, 1, 1}),
        colour("breakWindowBackground", {0.2, 0.2, 0.2, 1}),
        integer("activateAdaptationMode", 0),
        integer("durationOfAdaptationPeriodInDays", 30),
        integer("dayOfAdaptationPeriod", 1),
        boolean("playSoundWhenTheBreakStarts", true),
        boolean("playSoundWhenTheBreakEnds", true),
        boolean("playSoundInbetweenStretches", true),
        boolean("playSoundInbetweenTips", true),
        boolean("playSoundWhenMessageAppears", true),
        boolean("playSoundWhenActivityReachesWarningLevel", false),
        boolean("playSoundWhenActivityDropsToWarningLevel", false),
        boolean("playSoundWhenActivityReachesDangerLevel", true),
        boolean("playSoundWhenActivityReachesDropsToSafeLevel", false),
        string("soundFilePathWhenTheBreakStarts", "Break Time"),
        string("soundFilePathWhenTheBreakEnds", "Nice Chime"),
        string("soundFilePathInbetweenStretches", kTink),
        string("soundFilePathInbetweenTips", kTink),
        string("soundFilePathWhenMessageAppears", "Nice Chime"),
        string("soundFilePathWhenActivityReachesWarningLevel", "Warning Ambience"),
        string("soundFilePathWhenActivityDropsToWarningLevel", kTink),
        string("soundFilePathWhenActivityReachesDangerLevel", "Danger"),
        string("soundFilePathWhenActivityReachesDropsToSafeLevel", "All Clear"),
        integer("suaPreventionOrRecovery", 1),
        integer("suaCurrentlyWorkingAtComputer", 1),
        integer("suaPersonalTarget", 2),
        integer("suaWorkplaceCulture", 2),
        integer("suaEnvironment", 2),
        integer("suaSoundPreferences", 2),
        integer("suaRecoveryTarget", 2),
        integer("suaRecoveryPriority", 3),
        integer("suaPreventionPriority", 3),
        boolean("suaRecoveryActivateMicrobreak", true),
        boolean("suaPreventionActivateMicrobreak", false),
        integer("suaInputDevice", 1),
        single("voiceDelta", 0.8),
        boolean("muteInformalBreakMessage", true),
        emptyDictionary("webPageCollectionDisabledKeysDictionaryKey"),
        emptyDictionary("StretchWebPageCollectionDisabledKeysDictionaryKey"),
        single(RegisteredDefaults::softwareUpdateCheckIntervalKey, 604800),
        boolean("dockless", false),
        boolean("bigSurCompatibilityMode", true),
    };
}

} // namespace

TEST(RegisteredDefaults, KindsAndValues) {
    const Defaults::Dictionary table = RegisteredDefaults::table(true);
    const std::vector<Row> rows = registeredRows();
    // With equal sizes and every row found below, the table can hold no key that is missing from
    // the rows.
    ASSERT_EQ(rows.size(), 60u);
    EXPECT_EQ(table.size(), rows.size());
    for (const Row& row : rows) {
        // Adds the key to any failure in this pass, as the checks below do not name it.
        SCOPED_TRACE(row.key);
        auto found = table.find(row.key);
        // Ends the test here, because the iterator must not be dereferenced when the key is
        // absent.
        ASSERT_NE(found, table.end());
        const PropertyList& value = found->second;
        switch (row.kind) {
        case Kind::Boolean:
            // The kind is asserted before the value is read, here and in each case below. A wrong
            // kind ends the whole test, so later rows then go unchecked.
            ASSERT_EQ(value.kind(), PropertyList::Kind::Bool);
            EXPECT_EQ(value.boolValue(), row.number != 0);
            break;
        case Kind::Integer:
            ASSERT_EQ(value.kind(), PropertyList::Kind::Integer);
            EXPECT_EQ(value.integerValue(), int64_t(row.number));
            break;
        case Kind::Float:
            // A single-precision setting: equal once read as a float.
            ASSERT_EQ(value.kind(), PropertyList::Kind::Real);
            // 0.6 as a float is about 0.60000002. If the table holds that widened value, comparing
            // doubles would fail, while casting both sides gives the same float.
            EXPECT_EQ(float(value.realValue()), float(row.number));
            break;
        case Kind::Double:
            ASSERT_EQ(value.kind(), PropertyList::Kind::Real);
            // Compared exactly, which works because the expected 0.0 has no rounding.
            EXPECT_EQ(value.realValue(), row.number);
            break;
        case Kind::String:
            ASSERT_EQ(value.kind(), PropertyList::Kind::String);
            EXPECT_EQ(value.stringValue(), row.text);
            break;
        case Kind::Colour:
            ASSERT_EQ(value.kind(), PropertyList::Kind::Data);
            // Comparing optionals makes data that does not decode a plain failure, with no empty
            // value dereferenced.
            EXPECT_EQ(Color::fromArchive(value.dataValue()), std::optional<Color>(row.colour));
            break;
        case Kind::Dictionary:
            ASSERT_EQ(value.kind(), PropertyList::Kind::Dictionary);
            EXPECT_TRUE(value.dictionaryValue().empty());
            break;
        }
    }
}

// Registered values lie beneath the stored ones and never reach the file by themselves. Storing 2
// hides the registered 1, and removing the stored value brings the 1 back.
TEST_F(SettingsTest, RegistrationWritesNothingAndStoredValuesOverride) {
    RegisteredDefaults::registerDefaults(*defaults, nullptr);
    EXPECT_FALSE(std::filesystem::exists(path));
    EXPECT_EQ(defaults->integer("suaPreventionOrRecovery"), 1);
    EXPECT_EQ(defaults->real("lastQuitTime"), 0.0);
    EXPECT_TRUE(defaults->boolean("bigSurCompatibilityMode"));
    defaults->setInteger("suaPreventionOrRecovery", 2);
    EXPECT_EQ(defaults->integer("suaPreventionOrRecovery"), 2);
    defaults->removeObject("suaPreventionOrRecovery");
    EXPECT_EQ(defaults->integer("suaPreventionOrRecovery"), 1);
}

// The first call finds dockless at its registered false and runs the step. After true is stored,
// the second call leaves the count at 1 but still registers the settings.
TEST_F(SettingsTest, TheDockModeStepRunsUnlessDockless) {
    CountingDockModeStep step;
    RegisteredDefaults::registerDefaults(*defaults, &step);
    EXPECT_EQ(step.count, 1);
    defaults->setBool("dockless", true);
    RegisteredDefaults::registerDefaults(*defaults, &step);
    EXPECT_EQ(step.count, 1);
    EXPECT_TRUE(defaults->boolean("switchApps")) << "registered all the same";
}

TEST(MacOSXVersion, ElevenOrLaterAnswersEveryOrLaterTest) {
    EXPECT_EQ(MacOSXVersion::version(), 7);
    EXPECT_TRUE(MacOSXVersion::isBigSurOrLater());
    EXPECT_TRUE(MacOSXVersion::isYosemiteOrLater());
    EXPECT_TRUE(MacOSXVersion::isLeopardOrLater());
    EXPECT_FALSE(MacOSXVersion::isYosemite());
    EXPECT_FALSE(MacOSXVersion::isTiger());
    struct Case {
        MacOSXVersion::Version version;
        int32_t index;
    };
    // From 10.4 to 10.9 the index is the minor version less 4, so 10.9.5 gives 5. 10.10 and 10.15
    // share 6, and 10.3, below the range, gets 6 as well; major versions from 11 on give 7.
    for (Case c : {Case{{10, 4, 0}, 0}, Case{{10, 9, 5}, 5}, Case{{10, 10, 0}, 6}, Case{{10, 15, 7}, 6},
                   Case{{10, 3, 9}, 6}, Case{{11, 0, 0}, 7}, Case{{14, 2, 1}, 7}})
        EXPECT_EQ(MacOSXVersion::indexForVersion(c.version), c.index)
            << c.version.major << "." << c.version.minor;
}

// The first question at 1000.0 reads the source. At 1000.9 the old answer still holds although the
// source has changed, and at 1001.1 more than a second has passed, so the source is read again:
// two reads for three questions.
TEST(MacOSXVersion, DarkModeIsReadAtMostOnceASecond) {
    struct Switchable : DarkModeSource {
        bool isDarkMode() override {
            ++reads;
            return dark;
        }
        bool dark{false};
        int reads{0};
    } source;
    ManualClock clock(1000.0);
    MacOSXVersion::setDarkModeSource(&source, &clock);
    EXPECT_FALSE(MacOSXVersion::isDarkMode());
    source.dark = true;
    clock.advance(0.9);
    EXPECT_FALSE(MacOSXVersion::isDarkMode());
    clock.advance(0.2);
    EXPECT_TRUE(MacOSXVersion::isDarkMode());
    EXPECT_EQ(source.reads, 2);
    // The source and the clock are locals, so the shared pointers have to be cleared before they
    // go out of scope. Without a source the answer is false.
    MacOSXVersion::setDarkModeSource(nullptr, nullptr);
    EXPECT_FALSE(MacOSXVersion::isDarkMode());
}

// Setting the clock back an hour makes the time since the last check -3600 seconds. Tested only
// for being under one second, that would keep the old answer until the clock had caught up. The
// new check then counts from the new time, so half a second later its answer still holds.
TEST(MacOSXVersion, AClockSetBackDoesNotFreezeTheDarkModeAnswer) {
    struct Switchable : DarkModeSource {
        bool isDarkMode() override { return dark; }
        bool dark{false};
    } source;
    ManualClock clock(100000.0);
    MacOSXVersion::setDarkModeSource(&source, &clock);
    EXPECT_FALSE(MacOSXVersion::isDarkMode());
    clock.advance(-3600);
    source.dark = true;
    EXPECT_TRUE(MacOSXVersion::isDarkMode()) << "a check made in the future is no recent check";
    clock.advance(0.5);
    source.dark = false;
    EXPECT_TRUE(MacOSXVersion::isDarkMode()) << "still read at most once a second";
    MacOSXVersion::setDarkModeSource(nullptr, nullptr);
}

// Building an engine hands its clock to the dark mode check, and destroying the engine has to
// withdraw it, or the next question would use a clock that may be gone.
TEST_F(SettingsTest, AnEngineTakesItsDarkModeClockAlongWhenItGoes) {
    struct CountingClock : ManualClock {
        TimeInterval now() const override {
            ++reads;
            return ManualClock::now();
        }
        // Mutable because now() is const and still has to count.
        mutable int reads{0};
    } clock;
    EngineServices services;
    services.defaults = defaults.get();
    services.clock = &clock;
    // The engine is destroyed at once, so the count taken next already includes whatever building
    // and tearing down read.
    EngineBuilder::build(services).reset();
    int readsWhileBuilt = clock.reads;
    MacOSXVersion::isDarkMode();
    EXPECT_EQ(clock.reads, readsWhileBuilt) << "the engine's clock is not asked once the engine is gone";
}

// Follows the switch through both of its routes, the stored setting and the manager. A change to
// the setting takes effect on the next log call without telling the manager, and it also overrules
// an earlier setLoggerIsOn.
TEST_F(SettingsTest, LoggingFollowsTheUserDefault) {
    DebugManager manager(*defaults);
    manager.awakeFromNib();
    EXPECT_EQ(DebugManager::sharedDebugManager(), &manager);
    int evaluated = 0;
    // Counts its calls, which shows whether the log evaluated its arguments at all.
    auto expensive = [&] {
        ++evaluated;
        return std::string("value");
    };
    // Everything written to the error stream from here until the capture is fetched ends up in one
    // string, which is searched at the end.
    testing::internal::CaptureStderr();
    ps_log("off %@", expensive());
    EXPECT_EQ(evaluated, 0) << "nothing is evaluated while logging is off";
    defaults->setBool("loggerIsOn", true);
    ps_log("shown %@ %d", expensive(), 3);
    EXPECT_EQ(evaluated, 1);
    defaults->setBool("loggerIsOn", false);
    ps_log("off again %@", expensive());
    manager.setLoggerIsOn(true);
    ps_log("switched on %@", "directly");
    defaults->setBool("loggerIsOn", false);
    ps_log("off after the default changed");
    std::string written = testing::internal::GetCapturedStderr();
    EXPECT_EQ(evaluated, 1);
    EXPECT_NE(written.find("shown value 3\n"), std::string::npos) << written;
    EXPECT_NE(written.find("switched on directly\n"), std::string::npos) << written;
    // Each message that must stay silent contains the word "off", and those that are printed do
    // not, so one search covers them all. Keep to this when adding messages.
    EXPECT_EQ(written.find("off"), std::string::npos) << written;
}

// The argument is full of conversion signs and has to appear letter for letter. If the finished
// text were used as a format again, they would ask for arguments that were never passed.
TEST_F(SettingsTest, LogArgumentsAreNeverFormats) {
    DebugManager manager(*defaults);
    manager.setLoggerIsOn(true);
    testing::internal::CaptureStderr();
    ps_log("name %@", "%s%n%d");
    std::string written = testing::internal::GetCapturedStderr();
    manager.setLoggerIsOn(false);
    EXPECT_NE(written.find("name %s%n%d"), std::string::npos) << written;
}
