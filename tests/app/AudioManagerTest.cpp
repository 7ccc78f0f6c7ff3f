/*
 * Checks how a sound reference stored in the settings turns into a played sound. A reference of
 * one component is looked up among the bundle's sounds, one with more components gives a named
 * sound from its last component without the extension, and the rest give nothing. The fixture
 * swaps the two playback functions for recorders, so the tests read what would have been heard
 * from one list, which grows until a test clears it.
 */
#include "app/AudioManager.h"
#include "platform/core/Bundle.h"
#include "platform/core/Defaults.h"
#include "support/SoundEvents.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace {

class AudioManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes running side by side out of each other's folder; the
        // removal clears what an interrupted run may have left.
        root = fs::temp_directory_path() / ("ostrel-audio-" + std::to_string(::getpid()));
        fs::remove_all(root);
        fs::create_directories(root / "sounds");
        std::ofstream(root / "sounds" / "Break Time.aif") << "FORM";
        bundle = std::make_unique<Bundle>(root.string());
        defaults = std::make_unique<Defaults>((root / "defaults.plist").string());
        audio = std::make_unique<AudioManager>(defaults.get());
        audio->playFile = [this](const std::string& path) { played.push_back("file:" + path); };
        audio->playNamed = [this](const std::string& name) { played.push_back("named:" + name); };
    }
    void TearDown() override { fs::remove_all(root); }

    fs::path root;
    std::unique_ptr<Bundle> bundle;
    std::unique_ptr<Defaults> defaults;
    std::unique_ptr<AudioManager> audio;
    std::vector<std::string> played;
};

TEST_F(AudioManagerTest, AReferenceIsABundleSoundOnlyWhenItHasOneComponent) {
    using Kind = AudioManager::Resolved::Kind;
    struct Case {
        std::string reference;
        Kind kind;
        std::string value;
    } cases[] = {
        {"Break Time", Kind::BundleFile, (root / "sounds" / "Break Time.aif").string()},
        {"/System/Library/Sounds/Tink.aiff", Kind::NamedSound, "Tink"},
        {"/usr/share/sounds/freedesktop/stereo/bell.oga", Kind::NamedSound, "bell"},
        {"sounds/Glass.aiff", Kind::NamedSound, "Glass"},
        {"Tink.aiff", Kind::Nothing, ""}, // one component is never a named sound
        {"Missing", Kind::Nothing, ""},
        {"../Break Time", Kind::NamedSound, "Break Time"},
        {"", Kind::Nothing, ""},
        {"/", Kind::Nothing, ""},
    };
    for (const auto& c : cases) {
        auto resolved = AudioManager::resolve(c.reference, *bundle);
        EXPECT_EQ(resolved.kind, c.kind) << c.reference;
        EXPECT_EQ(resolved.value, c.value) << c.reference;
    }
}

TEST_F(AudioManagerTest, TheSwitchDecidesUnlessPlayedWhetherOnOrOff) {
    defaults->setString("soundFilePathWhenTheBreakStarts", "/System/Library/Sounds/Tink.aiff");
    defaults->setBool("playSoundWhenTheBreakStarts", false);
    audio->playSoundWhenTheBreakStarts();
    EXPECT_TRUE(played.empty());
    // The argument is only the ending that the switch and path keys share, here after "playSound"
    // and "soundFilePath".
    audio->playSoundWithKeyWhetherOnOrOff("WhenTheBreakStarts");
    EXPECT_EQ(played, std::vector<std::string>{"named:Tink"});

    defaults->setBool("playSoundWhenTheBreakStarts", true);
    audio->playSoundWhenTheBreakStarts();
    audio->playSoundWhenTheBreakStarts();
    // One entry from the forced call above and two from these calls make three.
    EXPECT_EQ(played.size(), 3u) << "sounds overlap; none is dropped";
}

TEST_F(AudioManagerTest, EachEventHasItsOwnKeys) {
    for (const auto& [play, key] : soundEvents()) {
        defaults->setBool("playSound" + key, true);
        // Each event gets a path named after its own key, so a method that read another event's
        // path would record the wrong name. The file need not exist: "/x/" already makes it a
        // named sound.
        defaults->setString("soundFilePath" + key, "/x/" + key + ".aiff");
    }
    // Called the way the engine and the message center call them.
    AudioPlayer& player = *audio;
    for (const auto& [play, key] : soundEvents()) {
        played.clear();
        (player.*play)();
        EXPECT_EQ(played, std::vector<std::string>{"named:" + key});
    }
}

} // namespace
