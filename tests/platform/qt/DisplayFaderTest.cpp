/*
 * Fades the displays with overlay windows and checks blend, opacity and lifetime against a clock
 * that the tests move by hand. A caller first acquires a reservation for a number of seconds and
 * then starts a fade with its token. Each advance moves the clock and calls update, which brings
 * the blend and the overlays up to that moment. The blend runs in a straight line over the fade's
 * duration, and the end of the reservation takes the overlays away.
 */
#include "platform/qt/DisplayFader.h"
#include "platform/qt/Application.h"
#include "platform/qt/Screen.h"
#include "platform/qt/Window.h"

#include <gtest/gtest.h>

namespace {

// A fader on the overlay method with a clock the test moves.
class DisplayFaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Without gamma the fader uses overlay windows, whose opacity and colour a test can read.
        fader.setGammaAllowed(false);
        fader.now = [this] { return clock; };
    }

    // The clock moves first, so that update works with the new time. Moments in between are
    // skipped, as if no tick had come.
    void advance(double seconds) {
        clock += seconds;
        fader.update();
    }

    // Declared before fader and so destroyed after it: the fader's now reads this field.
    double clock = 100.0;
    DisplayFader fader;
};

} // namespace

TEST_F(DisplayFaderTest, ReservationIsRefusedOnlyWhileAnotherIsHeld) {
    const auto first = fader.acquireReservation(2.0);
    ASSERT_TRUE(first);
    EXPECT_TRUE(fader.isReservationHeld());
    EXPECT_FALSE(fader.acquireReservation(1.0)) << "a second concurrent reservation";

    // 1.9 of the 2.0 seconds have passed, so the first reservation still stands; the next 0.1 ends
    // it exactly at its limit.
    advance(1.9);
    EXPECT_FALSE(fader.acquireReservation(1.0));
    advance(0.1);
    EXPECT_FALSE(fader.isReservationHeld()) << "lapsed after the time asked for";
    const auto second = fader.acquireReservation(1.0);
    ASSERT_TRUE(second);
    EXPECT_NE(*first, *second);

    // A lapsed token no longer fades; release frees at once.
    EXPECT_FALSE(fader.fade(*first, 1.0, 0.0, 1.0, Color::blackColor(), false));
    EXPECT_FALSE(fader.releaseReservation(*first));
    EXPECT_TRUE(fader.releaseReservation(*second));
    EXPECT_TRUE(fader.acquireReservation(1.0));
}

TEST_F(DisplayFaderTest, OverlaysFadeByOpacityAndGoWhenTheReservationLapses) {
    ASSERT_EQ(fader.method(), DisplayFader::Method::Overlay);
    const auto token = fader.acquireReservation(2.0);
    ASSERT_TRUE(token);
    // A fade of 1 second from blend 0 to blend 1.
    ASSERT_TRUE(fader.fade(*token, 1.0, 0.0, 1.0, Color::blackColor(), false));
    EXPECT_TRUE(fader.overlays().empty()) << "blend 0 shows nothing";

    // A quarter of the second gives blend 0.25, and each screen now has its overlay.
    advance(0.25);
    ASSERT_EQ(fader.overlays().size(), Screen::screens().size());
    for (const auto& overlay : fader.overlays()) {
        EXPECT_TRUE(overlay->isVisible());
        EXPECT_NEAR(overlay->alphaValue(), 0.25, 1e-9);
        EXPECT_TRUE(overlay->ignoresMouseEvents());
        EXPECT_EQ(overlay->backgroundColor(), Color::blackColor());
        // No window bypasses the window manager here (nor on Wayland): only
        // the full-screen state covers the desktop's bars.
        EXPECT_TRUE(overlay->windowState() & Qt::WindowFullScreen);
    }
    EXPECT_EQ(fader.overlays().front()->frame(), Screen::mainScreen().frame());

    // 0.25 + 0.75 completes the fade, with one second of the reservation left.
    advance(0.75);
    EXPECT_DOUBLE_EQ(fader.currentBlend(), 1.0);
    advance(0.5);
    EXPECT_DOUBLE_EQ(fader.overlays().front()->alphaValue(), 1.0) << "held black until the lapse";

    // The steps now add up to 2.0 seconds, the whole reservation.
    advance(0.5);
    EXPECT_FALSE(fader.isReservationHeld());
    EXPECT_DOUBLE_EQ(fader.currentBlend(), 0.0);
    EXPECT_TRUE(fader.overlays().empty()) << "the displays are restored at the lapse";
}

TEST_F(DisplayFaderTest, FadeBackFromFullBlend) {
    const auto token = fader.acquireReservation(1.0);
    ASSERT_TRUE(token);
    // The starting blend of 1 is shown at once, without waiting for an update.
    fader.fade(*token, 0.5, 1.0, 0.0, Color::blackColor(), false);
    ASSERT_FALSE(fader.overlays().empty());
    EXPECT_DOUBLE_EQ(fader.overlays().front()->alphaValue(), 1.0);
    // Halfway through the 0.5 seconds, the blend has gone from 1 to 0.5.
    advance(0.25);
    EXPECT_NEAR(fader.currentBlend(), 0.5, 1e-9);
    // At blend 0 the overlays go, although only 0.5 of the reserved 1.0 seconds have passed.
    advance(0.25);
    EXPECT_TRUE(fader.overlays().empty());
    EXPECT_TRUE(fader.isReservationHeld()) << "the fade ended, the reservation runs on";
}

TEST_F(DisplayFaderTest, RestoreDropsEverything) {
    const auto token = fader.acquireReservation(5.0);
    // A duration of 0 jumps straight to the end value, 0.7, so the overlays are up without any
    // advance.
    fader.fade(*token, 0.0, 0.0, 0.7, Color::redColor(), false);
    ASSERT_FALSE(fader.overlays().empty());
    EXPECT_EQ(fader.overlays().front()->backgroundColor(), Color::redColor());
    fader.restoreDisplays();
    EXPECT_TRUE(fader.overlays().empty());
    EXPECT_FALSE(fader.isReservationHeld());
}

// The overlays stand in for a fade of the displays themselves: hiding the
// application (as the end of a break does, right after its fade-out begins)
// leaves them up.
TEST_F(DisplayFaderTest, OverlaysStayWhileTheApplicationHides) {
    // Declared before the application so that they outlive it.
    int argc = 1;
    char name[] = "display-fader-test";
    char* argv[] = {name, nullptr};
    Application application(argc, argv);
    const auto token = fader.acquireReservation(1.0);
    ASSERT_TRUE(token);
    ASSERT_TRUE(fader.fade(*token, 0.5, 1.0, 0.0, Color::blackColor(), false));
    ASSERT_FALSE(fader.overlays().empty());

    application.hide(nullptr);
    for (const auto& overlay : fader.overlays())
        EXPECT_TRUE(overlay->isVisible());
    advance(0.25);
    for (const auto& overlay : fader.overlays()) {
        EXPECT_TRUE(overlay->isVisible());
        EXPECT_NEAR(overlay->alphaValue(), 0.5, 1e-9);
    }
    // The fader belongs to the fixture and outlives the local application, so its windows are
    // dropped here while the application still exists.
    fader.restoreDisplays();
}
