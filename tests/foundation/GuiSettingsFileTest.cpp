/*
 * Checks that a settings variable picks up a change made to the settings file by another program.
 * The test stores a Combo through the variable, replaces the file on disk, and runs the event loop
 * until the listener hears the decoded value. Defaults, watcher and variable share one file in a
 * temporary folder, so no user settings are touched.
 */
#include "foundation/CodableUserDefaultsVariable.h"

#include "platform/core/Defaults.h"
#include "platform/qt/DefaultsFileWatcher.h"
#include "support/EventLoopWait.h"
#include "support/TemporaryXdgDirs.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <optional>

namespace {

struct Combo {
    uint32_t carbonKeyCode = 0;
    uint32_t carbonModifiers = 0;
    bool operator==(const Combo&) const = default;
};

void to_json(nlohmann::ordered_json& json, const Combo& combo) {
    json = nlohmann::ordered_json{{"carbonKeyCode", combo.carbonKeyCode},
                                  {"carbonModifiers", combo.carbonModifiers}};
}

// Fields are looked up by name, so the order of the keys in the text does not matter; at() throws
// when a key is missing.
void from_json(const nlohmann::json& json, Combo& combo) {
    combo.carbonKeyCode = json.at("carbonKeyCode").get<uint32_t>();
    combo.carbonModifiers = json.at("carbonModifiers").get<uint32_t>();
}

// Another program rewrites the settings file, as an editor does: a new file
// renamed over the old one.
void editSettingsFile(const std::string& path, const std::string& storedText) {
    const std::string temporary = path + ".edit";
    {
        std::ofstream out(temporary);
        out << R"(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">
<plist version="1.0">
<dict>
	<key>takeBreakShortcut</key>
	<string>)"
            << storedText << R"(</string>
</dict>
</plist>
)";
    }
    // The inner scope has closed the stream by now, so the whole text is written before the rename
    // puts it in place.
    std::rename(temporary.c_str(), path.c_str());
}

TEST(SettingsFile, EditByAnotherProgramReachesTheListenersWithTheDecodedValue) {
    TemporaryXdgDirs xdg;
    Defaults defaults(xdg.defaultsPath());
    DefaultsFileWatcher watcher(defaults);
    auto shortcut = CodableUserDefaultsVariable<std::optional<Combo>>::create(
        "takeBreakShortcut", std::nullopt, std::nullopt, defaults);
    shortcut->setValue(Combo{11, 2304});
    EXPECT_TRUE(defaults.synchronize());

    std::vector<std::optional<Combo>> heard;
    shortcut->addColdListener([&](const std::optional<Combo>& combo) { heard.push_back(combo); });
    editSettingsFile(xdg.defaultsPath(), R"({"carbonModifiers":256,"carbonKeyCode":3})");

    runEventLoopUntil([&] { return !heard.empty(); });
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0], (Combo{3, 256}));
    EXPECT_EQ(shortcut->value(), (Combo{3, 256}));

    // Text the program cannot read reads as no shortcut, without a crash.
    heard.clear();
    // The text goes into the XML as it stands, so the quotes are written as entities. Unescaped,
    // it is JSON that breaks off after the colon.
    editSettingsFile(xdg.defaultsPath(), "{&quot;carbonKeyCode&quot;:");
    runEventLoopUntil([&] { return !heard.empty(); });
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0], std::nullopt);
}

} // namespace
