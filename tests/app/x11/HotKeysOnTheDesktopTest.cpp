#include "ProgramOnTheDesktop.h"

#include "support/X11TestDesktop.h"

#include <gtest/gtest.h>

namespace {

using namespace Desktop;

constexpr uint32_t kOptionCommand = 0x0900;
constexpr uint32_t kB = 0x0B, kT = 0x11, kE = 0x0E, kOne = 0x12;

// Take a break now Ctrl+Alt+T, end break Ctrl+Alt+E, delay by a minute
// Ctrl+Alt+1; bring to front keeps its Ctrl+Alt+B.
PropertyList::Dictionary hotKeySettings() {
    return {
        {"takeABreakNowKeyCombo", ProgramOnTheDesktop::keyCombo(kT, kOptionCommand)},
        {"endBreakKeyCombo", ProgramOnTheDesktop::keyCombo(kE, kOptionCommand)},
        {"delayBreakFor1MinuteKeyCombo", ProgramOnTheDesktop::keyCombo(kOne, kOptionCommand)},
    };
}

// The program with its tray icon up (its hot keys are registered by then) and
// another program active.
class HotKeysOnTheDesktop : public testing::Test {
protected:
    void SetUp() override {
        if (!ProgramOnTheDesktop::isBuilt())
            GTEST_SKIP() << "the program is not built: " << ProgramOnTheDesktop::path();
    }

    void launch(PropertyList::Dictionary settings = hotKeySettings()) {
        program = std::make_unique<ProgramOnTheDesktop>(std::move(settings));
        ASSERT_TRUE(program->start());
        ASSERT_TRUE(waitFor(trayIconEmbedded, 20)) << windowTree();
        ASSERT_TRUE(other.activate());
    }
    void TearDown() override {
        if (program) {
            EXPECT_EQ(program->quit(), 0);
        }
    }

    bool isOurs(uint32_t window) const { return window && processOf(window) == int64_t(program->pid()); }
    bool breakScreenIsActive() const {
        const uint32_t active = activeWindow();
        return isOurs(active) && coversTheScreen(active);
    }
    bool breakScreenIsUp() const {
        for (uint32_t window : windowsOf(program->pid()))
            if (coversTheScreen(window))
                return true;
        return breakScreenIsActive();
    }

    OtherProgram other;
    std::unique_ptr<ProgramOnTheDesktop> program;
};

// Take a break now brings the break screen, which becomes the active window
// and takes the keys; end break ends it and gives the front back; bring to
// front makes a window of ours active (not the tray icon). With and without
// Caps Lock and Num Lock.
TEST_F(HotKeysOnTheDesktop, TheBreakScreenTakesTheKeyboardAndBringToFrontActivatesOurWindow) {
    launch();
    for (const char* lock : {"", "Caps_Lock", "Num_Lock"}) {
        SCOPED_TRACE(std::string("turned on: ") + lock);
        if (*lock) {
            ASSERT_TRUE(type(lock));
        }
        ASSERT_TRUE(other.activate());
        ASSERT_TRUE(type("ctrl+alt+t"));
        ASSERT_TRUE(waitFor([&] { return breakScreenIsActive(); }, 5))
            << "active: " << activeWindow() << ", ours: " << isOurs(activeWindow());
        const int before = other.keyPresses();
        ASSERT_TRUE(type("x"));
        pause(0.3);
        EXPECT_EQ(other.keyPresses(), before) << "the key did not reach the other program";

        ASSERT_TRUE(type("ctrl+alt+e"));
        EXPECT_TRUE(waitFor([&] { return !breakScreenIsUp(); }, 5)) << "end break ends it";
        EXPECT_TRUE(waitFor([&] { return activeWindow() == other.window(); }, 5))
            << "the front is given back";

        ASSERT_TRUE(type("ctrl+alt+b"));
        EXPECT_TRUE(waitFor([&] { return isOurs(activeWindow()); }, 5)) << "bring to front";
        EXPECT_FALSE(coversTheScreen(activeWindow()));
    }
    ASSERT_TRUE(type("Caps_Lock"));
    ASSERT_TRUE(type("Num_Lock"));
}

} // namespace

namespace {

// The buttons are light on the dark break screen, side by side in the lowest
// band that has any: the middle of the rightmost one (End Break).
QPoint rightmostButton(const QImage& shot) {
    auto light = [&](int x, int y) { return qGray(shot.pixel(x, y)) > 200; };
    int bottom = shot.height() - 1;
    while (bottom > 0 && [&] {
        for (int x = 0; x < shot.width(); ++x)
            if (light(x, bottom))
                return false;
        return true;
    }())
        --bottom;
    int top = bottom;
    while (top > 0 && [&] {
        for (int x = 0; x < shot.width(); ++x)
            if (light(x, top - 1))
                return true;
        return false;
    }())
        --top;
    int right = shot.width() - 1;
    while (right > 0 && !light(right, (top + bottom) / 2))
        --right;
    int left = right;
    while (left > 0 && light(left - 1, (top + bottom) / 2))
        --left;
    return QPoint((left + right) / 2, (top + bottom) / 2);
}

// The break content offers End Break; the keyboard reaches it with Tab (from
// Previous, Next) and presses it, and so does a click; with and without a
// compositing manager.
TEST_F(HotKeysOnTheDesktop, EndBreakOnTheBreakScreenEndsTheBreak) {
    launch();
    for (const bool compositing : {false, true}) {
        SCOPED_TRACE(compositing ? "with a compositing manager" : "without a compositing manager");
        ASSERT_TRUE(g_desktop->setCompositing(compositing));
        ASSERT_TRUE(type("ctrl+alt+t"));
        ASSERT_TRUE(waitFor([&] { return breakScreenIsActive(); }, 5));
        pause(5.5); // the content fades in over 5 s
        const QImage shot =
            screenshot(compositing ? "break-screen-end-break-composited" : "break-screen-end-break");
        // Keys typed on when the break begins press no button.
        ASSERT_TRUE(type("space"));
        ASSERT_TRUE(type("Return"));
        pause(0.5);
        ASSERT_TRUE(breakScreenIsUp());
        if (compositing) {
            ASSERT_TRUE(click(rightmostButton(shot)));
            EXPECT_TRUE(waitFor([&] { return !breakScreenIsUp(); }, 5)) << "End Break clicked";
        } else {
            for (const char* key : {"Tab", "Tab", "Tab", "space"})
                ASSERT_TRUE(type(key));
            EXPECT_TRUE(waitFor([&] { return !breakScreenIsUp(); }, 5))
                << "End Break pressed from the keyboard";
        }
    }
    ASSERT_TRUE(g_desktop->setCompositing(false));
}

// Take a break now pressed while the mailing-list invitation runs modally
// at launch: the program stays up, and the break comes once the invitation is
// answered (the break engine waits for the dialog, which the break screen
// would otherwise cover).
TEST_F(HotKeysOnTheDesktop, TakeABreakNowDuringALaunchDialogComesWhenTheDialogCloses) {
    PropertyList::Dictionary settings = hotKeySettings();
    settings.emplace("mailing_list_launchCounter", PropertyList(int64_t(5)));
    launch(std::move(settings));
    uint32_t dialog = 0;
    ASSERT_TRUE(waitFor(
        [&] {
            for (uint32_t window : windowsOf(program->pid()))
                if (isDialog(window))
                    dialog = window;
            return dialog != 0;
        },
        10))
        << "the invitation is shown";
    screenshot("launch-dialog");

    ASSERT_TRUE(type("ctrl+alt+t"));
    pause(1.5);
    ASSERT_TRUE(program->isRunning()) << "the key press did not end the program";
    EXPECT_FALSE(breakScreenIsUp()) << "the break waits for the dialog";

    ASSERT_TRUE(activate(dialog));
    ASSERT_TRUE(type("Escape")); // Not Now
    EXPECT_TRUE(waitFor([&] { return breakScreenIsActive(); }, 5))
        << "the break comes when the dialog closes";
    ASSERT_TRUE(type("ctrl+alt+e"));
    EXPECT_TRUE(waitFor([&] { return !breakScreenIsUp(); }, 5));
}

// The server repeats a held key; the program takes it as one press: held for
// 2.5 s, delay by a minute delays by one minute (240 ticks), not by the
// five-minute most that the repeats would reach.
TEST_F(HotKeysOnTheDesktop, AHeldHotKeyIsOneCommand) {
    launch();
    ASSERT_TRUE(keyDown("ctrl+alt+1"));
    pause(2.5);
    ASSERT_TRUE(keyUp("ctrl+alt+1"));
    pause(0.5);
    ASSERT_EQ(program->quit(), 0);
    const auto saved = program->savedSettings();
    ASSERT_TRUE(saved);
    const PropertyList& working = (*saved)["persistentSettings"]["WorkingState"];
    EXPECT_EQ(working["extraTime"].integerValue(), 240);
    program.reset();
}

// The countdown before a break names the hot keys by their Linux keys
// ("Press Ctrl+Alt+1 to delay break for another minute.", "Press Ctrl+Alt+B to
// start the break immediately."), and the key named does what the line says.
TEST_F(HotKeysOnTheDesktop, TheCountdownNamesTheHotKeysAsTheyAreTyped) {
    PropertyList::Dictionary settings{
        {"persistentSettings", ProgramOnTheDesktop::shortIntervals()},
        {"bringToFrontKeyCombo", ProgramOnTheDesktop::keyCombo(0x03, kOptionCommand)},
        {"takeABreakNowKeyCombo", ProgramOnTheDesktop::keyCombo(kB, kOptionCommand)},
        {"delayBreakFor1MinuteKeyCombo", ProgramOnTheDesktop::keyCombo(kOne, kOptionCommand)},
        {"skipThisBreakKeyCombo", ProgramOnTheDesktop::keyCombo(0x01, 0x0200 | 0x1000)},
    };
    launch(std::move(settings));
    ASSERT_TRUE(Desktop::workUntilTheCountdown()) << "the countdown message appears";
    pause(0.5);
    screenshot("countdown-message-hints");
    // Without it the break would come after 2 s without input.
    ASSERT_TRUE(type("ctrl+alt+1"));
    pause(4);
    EXPECT_FALSE(breakScreenIsUp()) << "the break is delayed";
}

// A break that comes by itself, while another program is in front: the
// break screen takes the keyboard from it, and gets the front back to it when
// the break is over.
TEST_F(HotKeysOnTheDesktop, ABreakThatComesByItselfTakesTheKeyboardFromTheOtherProgram) {
    launch({{"persistentSettings", ProgramOnTheDesktop::shortIntervals()}});
    ASSERT_TRUE(other.activate());
    ASSERT_TRUE(Desktop::workUntilTheCountdown()) << "the countdown message appears";
    ASSERT_TRUE(waitFor([&] { return breakScreenIsActive(); }, 8)) << "the break screen is the active window";
    const int before = other.keyPresses();
    ASSERT_TRUE(type("x"));
    pause(0.3);
    EXPECT_EQ(other.keyPresses(), before) << "the key did not reach the other program";
    ASSERT_TRUE(waitFor([&] { return !breakScreenIsUp(); }, 20)) << "the 12 s break ends";
    EXPECT_TRUE(waitFor([&] { return activeWindow() == other.window(); }, 5)) << "the front is given back";
}

} // namespace
