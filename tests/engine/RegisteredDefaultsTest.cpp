#include "engine/RegisteredDefaults.h"
#include "engine/DebugManager.h"
#include "engine/DockModeStep.h"
#include "engine/Engine.h"
#include "engine/EngineBuilder.h"
#include "engine/MacOSXVersion.h"
#include "engine/NullDarkModeSource.h"
#include "engine/PsLog.h"
#include "platform/core/Clock.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

namespace {

class CountingDockModeStep : public DockModeStep {
public:
    void becomeForegroundApplication() override { ++count; }
    int count{0};
};

class SettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        path =
            std::filesystem::temp_directory_path() / ("ostrel-engine-defaults-" + std::to_string(::getpid()));
        std::filesystem::remove(path);
        defaults = std::make_unique<Defaults>(path.string());
    }
    void TearDown() override {
        defaults.reset();
        std::filesystem::remove(path);
    }
    std::filesystem::path path;
    std::unique_ptr<Defaults> defaults;
};

} // namespace

TEST(RegisteredDefaults, HasSixtyKeysFromElevenOn) {
    EXPECT_EQ(RegisteredDefaults::table(true).size(), 60u);
    EXPECT_EQ(RegisteredDefaults::table(false).size(), 59u);
    EXPECT_FALSE(RegisteredDefaults::table(false).contains("bigSurCompatibilityMode"));
}

TEST(RegisteredDefaults, KindsAndValues) {
    Defaults::Dictionary table = RegisteredDefaults::table(true);
    EXPECT_EQ(table.at("switchApps"), PropertyList(true));
    EXPECT_EQ(table.at("lastQuitTime"), PropertyList(0.0));
    EXPECT_EQ(table.at("statusMenuMode"), PropertyList(int64_t(1)));
    EXPECT_EQ(table.at("suaPreventionOrRecovery"), PropertyList(int64_t(1)));
    EXPECT_EQ(table.at("suaRecoveryPriority"), PropertyList(int64_t(3)));
    EXPECT_EQ(table.at("soundFilePathWhenTheBreakStarts"), PropertyList("Break Time"));
    EXPECT_EQ(table.at("soundFilePathInbetweenTips"), PropertyList("/System/Library/Sounds/Tink.aiff"));
    EXPECT_EQ(table.at("StretchWebPageCollectionDisabledKeysDictionaryKey").kind(),
              PropertyList::Kind::Dictionary);
    EXPECT_DOUBLE_EQ(table.at(RegisteredDefaults::softwareUpdateCheckIntervalKey).realValue(), 604800);
    EXPECT_DOUBLE_EQ(table.at("voiceDelta").realValue(), 0.8);
    struct Case {
        const char* key;
        Color color;
    };
    for (Case c : {Case{"safeColor", {0, 0.4, 0, 1}}, Case{"warningColor", {1, 0.5, 0, 1}},
                   Case{"dangerColor", {1, 0, 0, 1}}, Case{"breakColor", {0, 0, 1, 1}},
                   Case{"breakWindowBackground", {0.2, 0.2, 0.2, 1}}})
        EXPECT_EQ(Color::fromArchive(table.at(c.key).dataValue()), std::optional<Color>(c.color)) << c.key;
    int sounds = 0;
    for (const auto& [key, value] : table)
        if (key.starts_with("playSound"))
            ++sounds;
    EXPECT_EQ(sounds, 9);
}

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
    for (Case c : {Case{{10, 4, 0}, 0}, Case{{10, 9, 5}, 5}, Case{{10, 10, 0}, 6}, Case{{10, 15, 7}, 6},
                   Case{{10, 3, 9}, 6}, Case{{11, 0, 0}, 7}, Case{{14, 2, 1}, 7}})
        EXPECT_EQ(MacOSXVersion::indexForVersion(c.version), c.index)
            << c.version.major << "." << c.version.minor;
}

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
    MacOSXVersion::setDarkModeSource(nullptr, nullptr);
    EXPECT_FALSE(MacOSXVersion::isDarkMode());
}

TEST_F(SettingsTest, AnEngineTakesItsDarkModeClockAlongWhenItGoes) {
    struct CountingClock : ManualClock {
        TimeInterval now() const override {
            ++reads;
            return ManualClock::now();
        }
        mutable int reads{0};
    } clock;
    EngineServices services;
    services.defaults = defaults.get();
    services.clock = &clock;
    EngineBuilder::build(services).reset();
    int readsWhileBuilt = clock.reads;
    MacOSXVersion::isDarkMode();
    EXPECT_EQ(clock.reads, readsWhileBuilt) << "the engine's clock is not asked once the engine is gone";
}

TEST_F(SettingsTest, LoggingFollowsTheUserDefault) {
    DebugManager manager(*defaults);
    manager.awakeFromNib();
    EXPECT_EQ(DebugManager::sharedDebugManager(), &manager);
    int evaluated = 0;
    auto expensive = [&] {
        ++evaluated;
        return std::string("value");
    };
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
    EXPECT_EQ(written.find("off"), std::string::npos) << written;
}

TEST_F(SettingsTest, LogArgumentsAreNeverFormats) {
    DebugManager manager(*defaults);
    manager.setLoggerIsOn(true);
    testing::internal::CaptureStderr();
    ps_log("name %@", "%s%n%d");
    std::string written = testing::internal::GetCapturedStderr();
    manager.setLoggerIsOn(false);
    EXPECT_NE(written.find("name %s%n%d"), std::string::npos) << written;
}
