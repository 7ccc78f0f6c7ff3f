#include "platform/qt/DisplayFader.h"
#include "platform/qt/Screen.h"
#include "platform/qt/Window.h"
#include "platform/x11/DisplayGamma.h"
#include "platform/x11/EwmhActivation.h"
#include "shortcuts/BreakScreenManager.h"
#include "shortcuts/ScreenFadingHelper.h"
#include "support/StandInContentDelegate.h"
#include "support/X11TestSteps.h"

#include <QApplication>
#include <QScreen>
#include <QWindow>
#include <gtest/gtest.h>
#include <xcb/randr.h>
#include <xcb/xcb.h>

namespace {

using X11TestSteps::waitFor;

QImage grabScreen() {
    return QApplication::primaryScreen()->grabWindow(0).toImage();
}

} // namespace

// A whole break on a real X server: another application is in front, the
// displays fade through gamma, the break screen covers the screen with the
// content in the middle, and at the end the desktop and the other
// application's focus come back.
TEST(BreakScreenOnX11Test, BreakCoversTheScreenAndGivesTheFrontBack) {
    ASSERT_TRUE(waitFor([] { return EwmhActivation::isAvailable(); })) << "the window manager runs";
    StandInContentDelegate delegate{QSize(320, 200), QColor(40, 160, 90)};
    ShortcutsApplicationDelegate::setSharedInstance(&delegate);
    BreakScreenManager manager;
    manager.prepare();

    // Another application's window, active.
    xcb_connection_t* other = xcb_connect(qgetenv("DISPLAY").constData(), nullptr);
    ASSERT_FALSE(xcb_connection_has_error(other));
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(other)).data;
    const xcb_window_t foreign = xcb_generate_id(other);
    const uint32_t white = screen->white_pixel;
    xcb_create_window(other, XCB_COPY_FROM_PARENT, foreign, screen->root, 10, 10, 300, 200, 0,
                      XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual, XCB_CW_BACK_PIXEL, &white);
    xcb_map_window(other, foreign);
    xcb_flush(other);
    ASSERT_TRUE(waitFor([&] {
        EwmhActivation::activate(foreign);
        return EwmhActivation::activeWindow() == foreign;
    }));

    manager.fadeIn();
    ScreenFadingHelper& helper = ScreenFadingHelper::sharedInstance();
    ASSERT_EQ(helper.stayOnFullScreenWindows().size(), Screen::screens().size());
    ASSERT_TRUE(helper.tempPreviousApp());
    EXPECT_EQ(helper.tempPreviousApp()->window(), foreign);
    Window& overlay = *helper.stayOnFullScreenWindows().front();
    ASSERT_TRUE(waitFor([&] { return overlay.windowHandle() && overlay.windowHandle()->isExposed(); }));
    EXPECT_EQ(overlay.geometry(), QApplication::primaryScreen()->geometry());

    if (DisplayFader::shared().method() == DisplayFader::Method::Gamma) {
        // Faded towards black over 1 s; the reservation lapses after 2 s and the
        // displays show the break screen.
        EXPECT_TRUE(DisplayGamma::shared().isModified());
        EXPECT_TRUE(waitFor([] { return !DisplayFader::shared().isReservationHeld(); }, 4000));
        EXPECT_FALSE(DisplayGamma::shared().isModified());
    }

    // Let the content fade in (5 s) and look: black around, the content centred.
    ASSERT_TRUE(waitFor(
        [&] {
            return delegate.content->parentWidget() && !manager.viewController().view()->graphicsEffect();
        },
        8000));
    QApplication::processEvents();
    const QImage shot = grabScreen();
    const QRect area = QApplication::primaryScreen()->geometry();
    EXPECT_EQ(QColor(shot.pixel(5, 5)), QColor(Qt::black)) << "the other window is covered";
    EXPECT_EQ(QColor(shot.pixel(area.width() - 5, area.height() - 5)), QColor(Qt::black));
    EXPECT_EQ(QColor(shot.pixel(area.center())), QColor(40, 160, 90)) << "the content in the middle";

    manager.fadeOut();
    EXPECT_TRUE(helper.stayOnFullScreenWindows().empty());
    EXPECT_FALSE(helper.tempPreviousApp());
    EXPECT_TRUE(waitFor([&] { return EwmhActivation::activeWindow() == foreign; }))
        << "the front is given back";
    // The middle of the other window, wherever the window manager put it.
    auto* place = xcb_translate_coordinates_reply(
        other, xcb_translate_coordinates(other, foreign, screen->root, 150, 100), nullptr);
    ASSERT_NE(place, nullptr);
    const QPoint middle(place->dst_x, place->dst_y);
    free(place);
    EXPECT_TRUE(waitFor([&] { return QColor(grabScreen().pixel(middle)) == QColor(Qt::white); }))
        << "the other window shows again";

    xcb_disconnect(other);
    ShortcutsApplicationDelegate::setSharedInstance(nullptr);
    DisplayFader::shared().restoreDisplays();
}

namespace {

struct Ramps {
    std::vector<uint16_t> red, green, blue;
    bool operator==(const Ramps&) const = default;
};

// Every CRTC's gamma ramps as the server holds them, read on a connection of
// the test's own.
std::vector<Ramps> serverRamps() {
    xcb_connection_t* c = xcb_connect(nullptr, nullptr);
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    std::vector<Ramps> all;
    auto* resources = xcb_randr_get_screen_resources_current_reply(
        c, xcb_randr_get_screen_resources_current(c, root), nullptr);
    const int count = resources ? xcb_randr_get_screen_resources_current_crtcs_length(resources) : 0;
    for (int i = 0; i < count; ++i) {
        const xcb_randr_crtc_t crtc = xcb_randr_get_screen_resources_current_crtcs(resources)[i];
        auto* gamma = xcb_randr_get_crtc_gamma_reply(c, xcb_randr_get_crtc_gamma(c, crtc), nullptr);
        if (!gamma)
            continue;
        const int size = gamma->size;
        const uint16_t* r = xcb_randr_get_crtc_gamma_red(gamma);
        const uint16_t* g = xcb_randr_get_crtc_gamma_green(gamma);
        const uint16_t* b = xcb_randr_get_crtc_gamma_blue(gamma);
        all.push_back({{r, r + size}, {g, g + size}, {b, b + size}});
        free(gamma);
    }
    free(resources);
    xcb_disconnect(c);
    return all;
}

// The name of the first output that shows a picture ("screen" on Xvfb).
std::string firstOutputName() {
    xcb_connection_t* c = xcb_connect(nullptr, nullptr);
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    std::string name;
    auto* resources = xcb_randr_get_screen_resources_current_reply(
        c, xcb_randr_get_screen_resources_current(c, root), nullptr);
    const int count = resources ? xcb_randr_get_screen_resources_current_outputs_length(resources) : 0;
    for (int i = 0; i < count && name.empty(); ++i) {
        const xcb_randr_output_t output = xcb_randr_get_screen_resources_current_outputs(resources)[i];
        auto* info = xcb_randr_get_output_info_reply(
            c, xcb_randr_get_output_info(c, output, resources->config_timestamp), nullptr);
        if (info && info->crtc)
            name.assign(reinterpret_cast<const char*>(xcb_randr_get_output_info_name(info)),
                        xcb_randr_get_output_info_name_length(info));
        free(info);
    }
    free(resources);
    xcb_disconnect(c);
    return name;
}

bool setBrightness(const std::string& output, const char* brightness) {
    return ChildProcess::run({"xrandr", "--output", output, "--brightness", brightness}) == 0;
}

} // namespace

// A user who dims the display (a brightness or night-light change) between
// two breaks keeps that setting: the second break fades from and back to the
// dimmed ramps, not to those of the first break.
TEST(BreakScreenOnX11Test, GammaChangedBetweenTwoBreaksIsWhatTheSecondBreakRestores) {
    if (DisplayFader::shared().method() != DisplayFader::Method::Gamma)
        GTEST_SKIP() << "this X server keeps no CRTC gamma; the displays are faded by overlay windows";
    const std::string output = firstOutputName();
    ASSERT_FALSE(output.empty());
    ASSERT_TRUE(setBrightness(output, "1.0"));
    StandInContentDelegate delegate{QSize(320, 200), QColor(40, 160, 90)};
    ShortcutsApplicationDelegate::setSharedInstance(&delegate);
    BreakScreenManager manager;
    manager.prepare();
    auto takeABreak = [&] {
        manager.fadeIn();
        EXPECT_TRUE(DisplayGamma::shared().isModified()) << "the displays fade by their ramps";
        EXPECT_TRUE(waitFor([] { return !DisplayFader::shared().isReservationHeld(); }, 4000));
        manager.fadeOut();
        EXPECT_TRUE(waitFor([] { return !DisplayFader::shared().isReservationHeld(); }, 4000));
    };

    const std::vector<Ramps> normal = serverRamps();
    ASSERT_FALSE(normal.empty());
    takeABreak();
    EXPECT_EQ(serverRamps(), normal);

    ASSERT_TRUE(setBrightness(output, "0.7"));
    const std::vector<Ramps> dimmed = serverRamps();
    ASSERT_NE(dimmed, normal) << "xrandr changed the ramps";
    takeABreak();
    EXPECT_EQ(serverRamps(), dimmed);

    ASSERT_TRUE(setBrightness(output, "1.0"));
    ShortcutsApplicationDelegate::setSharedInstance(nullptr);
}
