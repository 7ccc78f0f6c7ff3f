#include "EngineFixture.h"

#include "engine/BreakState.h"

#include <functional>
#include <optional>

namespace {

// Blends a colour 20 % toward white, as the status item does in dark mode.
Color towardWhite(const Color& c) {
    return {c.red * 0.8 + 0.2, c.green * 0.8 + 0.2, c.blue * 0.8 + 0.2, c.alpha * 0.8 + 0.2};
}

void expectColour(const std::optional<Color>& actual, const Color& expected, const std::string& where) {
    ASSERT_TRUE(actual.has_value()) << where;
    EXPECT_NEAR(actual->red, expected.red, 1e-9) << where;
    EXPECT_NEAR(actual->green, expected.green, 1e-9) << where;
    EXPECT_NEAR(actual->blue, expected.blue, 1e-9) << where;
    EXPECT_NEAR(actual->alpha, expected.alpha, 1e-9) << where;
}

// The status item's colours with every zone colour shown (text and icon).
class StatusColoursTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        launch();
        defaults->setInteger("statusMenuMode", 1);
        defaults->setInteger("statusMenuColorRestrictedToIcon", 0);
        defaults->setBool("menuBarItemShowActivityLevel", true);
        defaults->setBool("bigSurCompatibilityMode", false);
    }

    void setDark(bool dark) {
        record.dark = dark;
        clock.advance(2); // past the dark-mode cache
    }
    // Ticks until the status cycle's counter is odd (or even), then sets the level.
    void prepare(int32_t level, bool oddCounter) {
        while ((working().getCounter() % 2 != 0) != oddCounter)
            passiveTicks(1);
        working().setValue("activityLevel", Value(level));
        working().prepareParameters();
        working().updateParameters();
        working().prepareParameters();
    }
    std::optional<Color> textColour() { return working().getMenuItemText()->runs().at(0).color; }
};

} // namespace

TEST_F(StatusColoursTest, WorkingStateTextAndIconByZone) {
    const Color safe{0, 0.4, 0, 1};
    const Color warning{1, 0.5, 0, 1};
    const Color danger{1, 0, 0, 1};
    const Color black = Color::blackColor();
    const Color white = Color::whiteColor();
    struct Case {
        const char* what;
        int32_t level;
        bool oddCounter;
        bool dark;
        const char* missingColour;
        Color text;
        Color icon;
    };
    const Case cases[] = {
        {"green", 10, true, false, nullptr, safe, safe},
        {"yellow", 330, true, false, nullptr, warning, warning},
        {"red", 420, true, false, nullptr, Color::systemRed(), danger},
        {"danger, odd", 480, true, false, nullptr, danger, danger},
        {"danger, even", 480, false, false, nullptr, Color::clearColor(), danger.withAlpha(0.5)},
        {"green, no colour", 10, true, false, "safeColor", black, black},
        {"yellow, no colour", 330, true, false, "warningColor", black, black},
        {"red, no colour", 420, true, false, "dangerColor", Color::systemRed(), black},
        {"danger, no colour", 480, true, false, "dangerColor", black, black},
        {"dark green", 10, true, true, nullptr, towardWhite(safe), towardWhite(safe)},
        {"dark yellow", 330, true, true, nullptr, towardWhite(warning), towardWhite(warning)},
        {"dark red", 420, true, true, nullptr, towardWhite(Color::systemRed()), towardWhite(danger)},
        {"dark danger, odd", 480, true, true, nullptr, towardWhite(danger), towardWhite(danger)},
        {"dark danger, even", 480, false, true, nullptr, towardWhite(Color::clearColor()),
         towardWhite(danger).withAlpha(0.5)},
        {"dark green, no colour", 10, true, true, "safeColor", towardWhite(black), white},
    };
    for (const Case& c : cases) {
        setDark(c.dark);
        defaults->removeObject("safeColor");
        defaults->removeObject("warningColor");
        defaults->removeObject("dangerColor");
        if (c.missingColour)
            defaults->setData(c.missingColour, {1, 2, 3}); // not a colour
        prepare(c.level, c.oddCounter);
        expectColour(textColour(), c.text, std::string(c.what) + ": text");
        expectColour(working().getAppropriateColor(), c.icon, std::string(c.what) + ": icon");
        EXPECT_EQ(working().getMenuItemImage().kind, Image::Kind::MiniIconForColor) << c.what;
        expectColour(working().getMenuItemImage().color, c.icon, std::string(c.what) + ": image");
    }
}

TEST_F(StatusColoursTest, TheDangerZoneBlinksTwiceASecond) {
    std::vector<double> textAlpha;
    std::vector<double> iconAlpha;
    for (int tick = 0; tick < 4; ++tick) {
        passiveTicks(1);
        working().setValue("activityLevel", Value(int32_t(480)));
        working().prepareParameters();
        working().updateParameters();
        working().prepareParameters();
        textAlpha.push_back(textColour()->alpha);
        iconAlpha.push_back(working().getAppropriateColor().alpha);
        EXPECT_EQ(textColour()->red, working().getCounter() % 2 ? 1.0 : 0.0);
    }
    // From the first tick after launch: the counter runs 1, 2, 3, 4.
    EXPECT_EQ(textAlpha, (std::vector<double>{1, 0, 1, 0})) << "the danger colour, then clear";
    EXPECT_EQ(iconAlpha, (std::vector<double>{1, 0.5, 1, 0.5}));
}

TEST_F(StatusColoursTest, BreakStateTextAndIcon) {
    send("takeBreakNow:");
    ASSERT_EQ(current(), &engine->breakState());
    passiveTicks(4); // 1196 ticks remain: 4 minutes 59 seconds
    BreakState& breakState = engine->breakState();
    const Color blue{0, 0, 1, 1};
    struct Case {
        bool dark;
        bool restricted;
        Color text;
        Color icon;
    };
    const Case cases[] = {
        {false, false, blue, blue},
        {false, true, Color::blackColor(), blue},
        {true, false, towardWhite(blue), towardWhite(blue)},
        {true, true, Color::whiteColor(), towardWhite(blue)},
    };
    for (const Case& c : cases) {
        std::string where = std::string(c.dark ? "dark" : "light") + (c.restricted ? ", restricted" : "");
        setDark(c.dark);
        defaults->setInteger("statusMenuColorRestrictedToIcon", c.restricted ? 1 : 0);
        defaults->setInteger("statusMenuMode", 1);
        defaults->setBool("menuBarItemDisplaySeconds", true);
        EXPECT_EQ(breakState.getMenuItemText()->string(), " 04:59 ") << where;
        expectColour(breakState.getMenuItemText()->runs().at(0).color, c.text, where);
        defaults->setBool("menuBarItemDisplaySeconds", false);
        EXPECT_EQ(breakState.getMenuItemText()->string(), " 4\u2032 ") << where;
        expectColour(breakState.getMenuItemText()->runs().at(0).color, c.text, where + ", minutes only");
        expectColour(breakState.getMenuItemImage().color, c.icon, where + ": icon");
        defaults->setInteger("statusMenuMode", 2);
        EXPECT_EQ(breakState.getMenuItemText()->string(), "B");
        expectColour(breakState.getMenuItemText()->runs().at(0).color,
                     c.dark ? Color::whiteColor() : Color::blackColor(), where + ": letter");
    }
}

// The status item is drawn again only when the state says it may look
// different. Each change of what it shows must say so on the next redraw, and
// a tick that changes nothing shown must not, or the item would go stale or
// be drawn for nothing.
TEST_F(StatusColoursTest, TheStateSaysWhenItMayLookDifferent) {
    // The counter runs on every tick; what shows changes at 51, 71 and 76.
    const auto tickUntilCounter = [&](int32_t counter) {
        while (working().getCounter() != counter - 1) {
            passiveTicks(1);
            working().mayAppearDifferently();
            working().getMenuItemText(); // the redraw, which starts the cycle again at 76
        }
        passiveTicks(1);
    };
    // Long enough idle that the time worked has stopped running on.
    const auto idleLong = [&] {
        for (int tick = 0; tick < 480; ++tick) {
            passiveTicks(1);
            working().mayAppearDifferently();
            working().getMenuItemText();
        }
    };
    idleLong();
    tickUntilCounter(20);
    EXPECT_FALSE(working().mayAppearDifferently()) << "a quiet tick";
    EXPECT_FALSE(working().mayAppearDifferently()) << "asked again";

    // Works, redrawn on every tick as the status item is, until the last tick
    // of a minute of the time worked while that time shows.
    const auto workToTheEndOfAMinute = [&] {
        while (working().paramElapsedTicks() % 240 != 239 || working().getCounter() >= 50) {
            activeTicks(1);
            working().mayAppearDifferently();
            working().getMenuItemText();
        }
    };
    struct Case {
        const char* what;
        std::function<void()> change;
        bool looksDifferent;
    } cases[] = {
        {"a setting",
         [&] {
             defaults->setColor("safeColor", Color{0, 0.7, 0, 1});
         },
         true},
        {"dark mode", [&] { setDark(true); }, true},
        {"light mode again", [&] { setDark(false); }, true},
        {"the zone", [&] { prepare(300, working().getCounter() % 2 != 0); }, true},
        {"a second worked, while it shows", [&] { activeTicks(4); }, true},
        {"more time to the next break, while the time worked shows", [&] { working().add1Minute(nullptr); },
         false},
        {"the times in minutes", [&] { defaults->setBool("menuBarItemDisplaySeconds", false); }, true},
        {"a minute worked, while it shows", [&] { workToTheEndOfAMinute(), activeTicks(1); }, true},
        {"the times in seconds", [&] { defaults->setBool("menuBarItemDisplaySeconds", true); }, true},
        {"the time to the next break shows", [&] { tickUntilCounter(51); }, true},
        {"more time to the next break, while it shows", [&] { working().add1Minute(nullptr); }, true},
        {"the name shows", [&] { tickUntilCounter(71); }, true},
    };
    for (const Case& c : cases) {
        c.change();
        EXPECT_EQ(working().mayAppearDifferently(), c.looksDifferent) << c.what;
        working().getMenuItemText();
        EXPECT_FALSE(working().mayAppearDifferently()) << c.what << ", asked again";
    }

    // The redraw on the name's last tick starts the cycle again, so the time
    // shows on the next one.
    tickUntilCounter(76);
    EXPECT_TRUE(working().mayAppearDifferently()) << "the name's last tick";
    working().getMenuItemText();
    ASSERT_EQ(working().getCounter(), 0);
    EXPECT_TRUE(working().mayAppearDifferently()) << "the cycle started again";
    EXPECT_FALSE(working().mayAppearDifferently()) << "the cycle started again, asked again";

    // In the danger zone the text blinks: every tick looks different.
    idleLong();
    tickUntilCounter(10);
    working().mayAppearDifferently();
    for (int tick = 0; tick < 3; ++tick) {
        prepare(480, working().getCounter() % 2 == 0);
        EXPECT_TRUE(working().isInDangerZone());
        EXPECT_TRUE(working().mayAppearDifferently()) << "blink " << tick;
    }
}
