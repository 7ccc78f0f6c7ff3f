/*
 * Runs the fades of the custom windows on a hand-driven timer, so that no test waits in real time.
 * A fade moves the opacity by 0.025 per 0.05 s tick towards a target taken from the defaults, and
 * reaching zero also orders the window out. The tests count ticks to fix the length of a fade, and
 * check how mode switches and changed defaults act while a window is still, fading or hidden.
 */
#include "ManualTimerScheduler.h"
#include "app/ActivityCustomWindow.h"
#include "app/MessageCustomWindow.h"
#include "platform/core/Defaults.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace fs = std::filesystem;

namespace {

class FadingWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        path = fs::temp_directory_path() / ("ostrel-fading-" + std::to_string(::getpid()) + ".plist");
        fs::remove(path);
        defaults = std::make_unique<Defaults>(path.string());
        // Registered before the window is created, because it takes its starting opacity from
        // here.
        defaults->registerDefaults({{"activityMonitorAlphaFront", PropertyList(0.8)},
                                    {"activityMonitorAlphaBackground", PropertyList(0.5)},
                                    {"messageWindowAlphaFront", PropertyList(0.8)}});
        window =
            CustomWindow::create<ActivityCustomWindow>(Rect{100, 100, 200, 100}, defaults.get(), &timers);
    }
    void TearDown() override {
        // The window was given pointers to the defaults and the timers, so it goes first.
        delete window;
        defaults.reset();
        fs::remove(path);
    }

    // Fires the fade timer until it stops; answers the number of steps.
    int stepsUntilStill() {
        int steps = 0;
        // The cap ends the loop if a fade does not finish, so the test fails on the count instead
        // of hanging.
        while (window->isFading() && steps < 1000) {
            timers.advance(0.05);
            ++steps;
        }
        return steps;
    }

    fs::path path;
    std::unique_ptr<Defaults> defaults;
    ManualTimerScheduler timers;
    ActivityCustomWindow* window = nullptr;
};

TEST_F(FadingWindowTest, StartsAtItsOpacityAboveOrdinaryWindowsAndClickThrough) {
    EXPECT_FLOAT_EQ(window->alphaValue(), 0.8f);
    EXPECT_EQ(window->level(), 25);
    EXPECT_TRUE(window->ignoresMouseEvents());
    EXPECT_FALSE(window->isOpaqueWindow());
    EXPECT_TRUE(window->canJoinAllSpaces());
}

TEST_F(FadingWindowTest, AFadeOutAfterTenSecondsTakes32StepsAndOrdersTheWindowOut) {
    window->orderFront();
    window->fadeOutAfter(10.0);
    timers.advance(9.95);
    EXPECT_FLOAT_EQ(window->alphaValue(), 0.8f) << "the opacity holds for 10 s";
    EXPECT_TRUE(window->isVisible());
    EXPECT_FALSE(window->isFading()) << "the fade towards the current opacity ended at once";

    // Completes the 10 s. The fade is running now but has not moved the opacity yet, so the loop
    // below sees all 32 steps: 0.8 / 0.025.
    timers.advance(0.05);
    ASSERT_TRUE(window->isFading());
    double previous = window->alphaValue();
    int steps = 0;
    while (window->isFading() && steps < 100) {
        timers.advance(0.05);
        ++steps;
        EXPECT_NEAR(previous - window->alphaValue(), 0.025, 1e-6) << "step " << steps;
        previous = window->alphaValue();
    }
    EXPECT_EQ(steps, 32);
    EXPECT_EQ(window->alphaValue(), 0.0);
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(timers.validTimerCount(), 0);
}

TEST_F(FadingWindowTest, AFadeInFromNothingOrdersTheWindowFrontAndTakes32Steps) {
    window->fadeInFromNothing();
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(stepsUntilStill(), 32);
    EXPECT_FLOAT_EQ(window->alphaValue(), 0.8f);
}

TEST_F(FadingWindowTest, ATargetBetweenStepsIsLandedOnExactly) {
    window->orderFront();
    window->becomeAnIntangibleWindow();
    // A distance of 0.3 at 0.025 a step makes 12.
    EXPECT_EQ(stepsUntilStill(), 12) << "0.8 to 0.5 in steps of 0.025";
    EXPECT_FLOAT_EQ(window->alphaValue(), 0.5f);
    EXPECT_TRUE(window->ignoresMouseEvents());

    window->becomeADraggableWindow();
    EXPECT_FALSE(window->ignoresMouseEvents());
    EXPECT_TRUE(window->isMovableByWindowBackground());
    EXPECT_EQ(stepsUntilStill(), 12);
    EXPECT_FLOAT_EQ(window->alphaValue(), 0.8f);
}

TEST_F(FadingWindowTest, AnOpacityChangeJumpsAtOnceOnlyWhileStill) {
    window->orderFront();
    defaults->setReal("activityMonitorAlphaFront", 0.3);
    EXPECT_FLOAT_EQ(window->alphaValue(), 0.3f);

    window->fadeOut();
    // One step is enough to leave the fade running at a value that matches neither setting.
    timers.advance(0.05);
    const double during = window->alphaValue();
    defaults->setReal("activityMonitorAlphaFront", 0.9);
    EXPECT_EQ(window->alphaValue(), during) << "ignored while a fade runs";

    // Hiding leaves the opacity where the fade had brought it, so the same value is expected again
    // after the next change.
    window->orderOut();
    defaults->setReal("activityMonitorAlphaFront", 0.6);
    EXPECT_EQ(window->alphaValue(), during) << "ignored while hidden";
}

TEST_F(FadingWindowTest, AWindowFadedOutComesBackWithTheNextModeSwitch) {
    window->orderFront();
    window->fadeOut();
    stepsUntilStill();
    ASSERT_FALSE(window->isVisible());
    window->becomeADraggableWindow();
    // This tick is the first step of the new fade and already shows the window, hence the + 1 in
    // the count below.
    timers.advance(0.05);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(stepsUntilStill() + 1, 32);
}

TEST_F(FadingWindowTest, TheMessageWindowUsesItsOwnOpacityInBothModes) {
    auto* message = CustomWindow::create<MessageCustomWindow>(Rect{0, 0, 600, 500}, defaults.get(), &timers);
    defaults->setReal("messageWindowAlphaFront", 0.7);
    message->orderFront();
    // No background opacity is registered for this window, and going intangible leaves it at the
    // front value of 0.7.
    message->becomeAnIntangibleWindow();
    while (message->isFading())
        timers.advance(0.05);
    EXPECT_FLOAT_EQ(message->alphaValue(), 0.7f);
    // Not owned by the fixture, and it must go before TearDown destroys the defaults it points to.
    delete message;
}

} // namespace
