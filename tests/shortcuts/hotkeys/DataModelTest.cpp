/*
 * Checks how the shortcut settings are kept in the defaults as JSON text, with "null" for no
 * shortcut. Reading a setting falls back to its default only while nothing is stored under its
 * key, and text that cannot be decoded counts as no shortcut. Listeners are told of writes made
 * through the setting and of those made directly to the defaults.
 */
#include "shortcuts/DataModel.h"

#include "support/TemporaryXdgDirs.h"

#include <gtest/gtest.h>

namespace {

using Flags = EventModifierFlags;

class ShortcutSettings : public testing::Test {
protected:
    TemporaryXdgDirs xdg;
    Defaults defaults{xdg.defaultsPath()};
    DataModel model{defaults};

    std::vector<std::pair<std::string, std::shared_ptr<DataModel::Setting>>> settings() const {
        return {{"bringToFrontKeyCombo", model.bringToFrontKeyCombo},
                {"takeABreakNowKeyCombo", model.takeABreakNowKeyCombo},
                {"skipThisBreakKeyCombo", model.skipThisBreakKeyCombo},
                {"endBreakKeyCombo", model.endBreakKeyCombo},
                {"delayBreakFor1MinuteKeyCombo", model.delayBreakFor1MinuteKeyCombo},
                {"delayBreakFor5MinutesKeyCombo", model.delayBreakFor5MinutesKeyCombo},
                {"disableOstrelFor2HoursKeyCombo", model.disableOstrelFor2HoursKeyCombo}};
    }
};

TEST_F(ShortcutSettings, FreshSettingsHoldOnlyBringToFront) {
    for (const auto& [key, setting] : settings()) {
        EXPECT_EQ(setting->storageKey(), key);
        // Defaults are readable through the same keys but are not written to the store.
        EXPECT_FALSE(defaults.hasPersistentValue(key));
    }
    // Key code 11 is B, and 2304 is 2048 for option plus 256 for command.
    EXPECT_EQ(model.bringToFrontKeyCombo->value(), KeyCombo(11, 2304));
    EXPECT_EQ(defaults.string("bringToFrontKeyCombo"), R"({"carbonKeyCode":11,"carbonModifiers":2304})");
    for (size_t i = 1; i < settings().size(); ++i) {
        EXPECT_FALSE(settings()[i].second->value()) << settings()[i].first;
        EXPECT_EQ(defaults.string(settings()[i].first), "null");
    }
}

TEST_F(ShortcutSettings, StoredNullOverridesTheDefaultUntilTheKeyIsRemoved) {
    model.bringToFrontKeyCombo->setValue(std::nullopt);
    // Clearing writes the text "null" rather than removing the key. Removal would bring the
    // default back, so a user could not turn this shortcut off.
    EXPECT_EQ(defaults.object("bringToFrontKeyCombo"), PropertyList("null"));
    EXPECT_TRUE(defaults.hasPersistentValue("bringToFrontKeyCombo"));
    EXPECT_FALSE(model.bringToFrontKeyCombo->value());
    defaults.removeObject("bringToFrontKeyCombo");
    EXPECT_EQ(model.bringToFrontKeyCombo->value(), KeyCombo(11, 2304));
}

TEST_F(ShortcutSettings, WritesTheJsonTextAndReadsUndecodableTextAsNoShortcut) {
    model.endBreakKeyCombo->setValue(KeyCombo(Key::e, Flags(Flags::kControl | Flags::kOption)));
    EXPECT_EQ(defaults.string("endBreakKeyCombo"), R"({"carbonKeyCode":14,"carbonModifiers":6144})");

    // The cases are an object with a field missing, text that is not JSON, and three values that
    // are not text. None of them falls back to the default.
    const PropertyList undecodable[] = {PropertyList(R"({"carbonKeyCode":1})"), PropertyList("B"),
                                        PropertyList(int64_t(11)), PropertyList(true),
                                        PropertyList(PropertyList::Dictionary{{"carbonKeyCode", 11}})};
    for (const PropertyList& stored : undecodable) {
        defaults.setObject("bringToFrontKeyCombo", stored);
        EXPECT_FALSE(model.bringToFrontKeyCombo->value());
        // Nothing is rewritten.
        EXPECT_EQ(defaults.object("bringToFrontKeyCombo"), stored);
    }
}

TEST_F(ShortcutSettings, ListenersHearEveryWrite) {
    std::vector<std::optional<KeyCombo>> heard;
    // A cold listener is not called with the present value when added, so the two writes below
    // make exactly two entries.
    model.skipThisBreakKeyCombo->addColdListener(
        [&](const std::optional<KeyCombo>& value) { heard.push_back(value); });
    const KeyCombo optionCommandS(Key::s, Flags(Flags::kOption | Flags::kCommand));
    model.skipThisBreakKeyCombo->setValue(optionCommandS);
    defaults.setString("skipThisBreakKeyCombo", "null");
    ASSERT_EQ(heard.size(), 2u);
    EXPECT_EQ(heard[0], optionCommandS);
    EXPECT_FALSE(heard[1]);
}

} // namespace
