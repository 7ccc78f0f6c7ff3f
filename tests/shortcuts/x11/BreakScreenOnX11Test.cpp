#include "platform/qt/DisplayFader.h"
#include "platform/qt/Screen.h"
#include "platform/qt/Window.h"
#include "platform/x11/DisplayGamma.h"
#include "platform/x11/EwmhActivation.h"
#include "shortcuts/BreakScreenManager.h"
#include "shortcuts/ScreenFadingHelper.h"
#include "shortcuts/ShortcutsApplicationDelegate.h"
#include "shortcuts/x11/X11TestSteps.h"

#include <QApplication>
#include <QScreen>
#include <QWindow>
#include <gtest/gtest.h>
#include <xcb/xcb.h>

namespace {

using X11TestSteps::waitFor;

class ContentDelegate : public ShortcutsApplicationDelegate {
public:
    ContentDelegate() {
        content = new QWidget;
        content->setAutoFillBackground(true);
        QPalette palette = content->palette();
        palette.setColor(QPalette::Window, QColor(40, 160, 90));
        content->setPalette(palette);
        content->setGeometry(0, 0, 320, 200);
    }
    QWidget* mainContentView() const override { return content; }
    void bringToFront(Object*) override {}
    void attemptToStartBreak(Object*) override {}
    void attemptToSkipBreak(Object*) override {}
    void attemptToEndBreak(Object*) override {}
    void attemptToDelayFor1Minute(Object*) override {}
    void attemptToDelayFor5Minutes(Object*) override {}
    void attemptToDisableFor2Hours(Object*) override {}

    QWidget* content = nullptr;
};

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
    ContentDelegate delegate;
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
