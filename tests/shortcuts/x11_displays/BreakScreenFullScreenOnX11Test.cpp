/*
 * Runs one break on a desktop with two 1024 × 768 displays side by side and a panel, and asks
 * xprop, xwininfo and xdotool, not the program itself, for window states and places. The panel's
 * rectangle is measured first and then looked up in screenshots: it must show something other than
 * black before the break, only black during it, and something else again afterwards. The window
 * manager and the panel act in their own time, so the test waits for their changes with waitFor.
 */
#include "platform/qt/DisplayFader.h"
#include "platform/qt/Screen.h"
#include "platform/qt/Window.h"
#include "platform/x11/EwmhActivation.h"
#include "shortcuts/BreakScreenManager.h"
#include "shortcuts/ScreenFadingHelper.h"
#include "support/ChildProcess.h"
#include "support/StandInContentDelegate.h"
#include "support/X11TestSteps.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QWindow>
#include <filesystem>
#include <gtest/gtest.h>

namespace {

using X11TestSteps::waitFor;

// The window's _NET_WM_STATE as xprop prints it.
std::string netWmState(uint32_t window) {
    const auto lines = ChildProcess::outputLines({"xprop", "-id", std::to_string(window), "_NET_WM_STATE"});
    // No output gives an empty string, in which a search for a state finds nothing, so a polling
    // caller simply tries again.
    return lines.empty() ? std::string() : lines.front();
}

// Where the window really is on the screen, as xwininfo reports it.
QRect placeOf(uint32_t window) {
    // With nothing read the result is an empty rectangle at -1,-1, which matches no display.
    int x = -1, y = -1, width = 0, height = 0;
    auto valueOf = [](const std::string& line) { return std::stoi(line.substr(line.find(':') + 1)); };
    for (const std::string& line : ChildProcess::outputLines({"xwininfo", "-id", std::to_string(window)})) {
        // xwininfo also prints relative corners and a lower-case "Border width:", so the word
        // Absolute and the capital W pick the right lines.
        if (line.find("Absolute upper-left X:") != std::string::npos)
            x = valueOf(line);
        else if (line.find("Absolute upper-left Y:") != std::string::npos)
            y = valueOf(line);
        else if (line.find("Width:") != std::string::npos)
            width = valueOf(line);
        else if (line.find("Height:") != std::string::npos)
            height = valueOf(line);
    }
    return QRect(x, y, width, height);
}

// Where the tray host's panel is, once it is mapped; empty before.
QRect panelPlace() {
    const auto ids = ChildProcess::outputLines({"xdotool", "search", "--onlyvisible", "--class", "trayer"});
    for (const std::string& id : ids) {
        const QRect place = placeOf(uint32_t(std::stoul(id)));
        if (place.width() > 1 && place.height() > 1)
            return place;
    }
    return {};
}

QImage screenshot(const std::string& name) {
    // The whole root window, both displays.
    QScreen* screen = QApplication::primaryScreen();
    // For the two displays this is 2048 × 768 from 0,0, so desktop coordinates such as the panel's
    // serve directly as image coordinates. Polling saves under one name, and the last picture
    // stays.
    const QRect all = screen->virtualGeometry();
    QImage image = screen->grabWindow(0, all.x(), all.y(), all.width(), all.height()).toImage();
    const std::filesystem::path folder = std::filesystem::path(OSTREL_BINARY_DIR) / "screenshots";
    std::filesystem::create_directories(folder);
    image.save(QString::fromStdString((folder / (name + ".png")).string()));
    return image;
}

// Whether every pixel of the region is black.
bool allBlack(const QImage& image, const QRect& region) {
    // QRect's bottom and right are inclusive: a width of 2048 from 0 ends at 2047. An empty region
    // counts as black, so callers have to rule that out first.
    for (int y = region.top(); y <= region.bottom(); ++y)
        for (int x = region.left(); x <= region.right(); ++x)
            if (QColor(image.pixel(x, y)) != QColor(Qt::black))
                return false;
    return true;
}

} // namespace

// The break screen under a window manager with a panel, on two displays: each
// display gets one window, in the window manager's full-screen state on that
// display and above the panel; the content shows on the first display only.
TEST(BreakScreenFullScreenOnX11, EachDisplayIsCoveredByAFullScreenWindowAboveThePanel) {
    ASSERT_TRUE(waitFor([] { return EwmhActivation::isAvailable(); })) << "the window manager runs";
    const std::vector<Screen> screens = Screen::screens();
    ASSERT_EQ(screens.size(), 2u);
    // A light desktop, so that whatever the break screen leaves uncovered shows.
    ASSERT_EQ(ChildProcess::run({"xsetroot", "-solid", "#c8c8c8"}), 0);
    QRect panel;
    ASSERT_TRUE(waitFor(
        [&] {
            // Kept for the whole test: the same rectangle is looked at during and after the break.
            panel = panelPlace();
            return !panel.isEmpty() && !allBlack(screenshot("x11-displays-before-break"), panel);
        },
        30000))
        << "the panel shows before the break";

    StandInContentDelegate delegate{QSize(320, 200), QColor(40, 160, 90)};
    ShortcutsApplicationDelegate::setSharedInstance(&delegate);
    BreakScreenManager manager;
    manager.prepare();
    manager.fadeIn();
    ScreenFadingHelper& helper = ScreenFadingHelper::sharedInstance();
    ASSERT_EQ(helper.stayOnFullScreenWindows().size(), 2u) << "one window per display";
    for (size_t i = 0; i < screens.size(); ++i) {
        Window& overlay = *helper.stayOnFullScreenWindows()[i];
        // The native window exists once it is exposed, so its id is asked for only then.
        ASSERT_TRUE(waitFor([&] { return overlay.windowHandle() && overlay.windowHandle()->isExposed(); }))
            << i;
        const uint32_t id = overlay.windowNumber();
        EXPECT_TRUE(waitFor([&] {
            return netWmState(id).find("_NET_WM_STATE_FULLSCREEN") != std::string::npos;
        })) << i
            << ": " << netWmState(id);
        // Full screen must not have replaced the other states, so they are read after it has
        // appeared.
        const std::string state = netWmState(id);
        EXPECT_NE(state.find("_NET_WM_STATE_ABOVE"), std::string::npos)
            << i << ": the level is kept: " << state;
        EXPECT_NE(state.find("_NET_WM_STATE_SKIP_TASKBAR"), std::string::npos) << i << ": " << state;
        const QRect display = screens[i].qscreen()->geometry();
        EXPECT_TRUE(waitFor([&] { return placeOf(id) == display; }))
            << i << ": on its own display, at " << placeOf(id).x() << "," << placeOf(id).y() << " "
            << placeOf(id).width() << "x" << placeOf(id).height();
    }
    EXPECT_EQ(delegate.content->window(), helper.stayOnFullScreenWindows().front().get())
        << "the content is in the first display's window";

    // The content fades in over 5 s; then look at both displays.
    ASSERT_TRUE(waitFor([&] { return !manager.viewController().view()->graphicsEffect(); }, 8000));
    QApplication::processEvents();
    const QImage shot = screenshot("x11-displays-break");
    EXPECT_TRUE(allBlack(shot, panel)) << "the panel is covered";
    EXPECT_TRUE(allBlack(shot, QRect(0, 0, 2048, 30))) << "the whole top edge of both displays is covered";
    EXPECT_TRUE(allBlack(shot, QRect(1024, 0, 1024, 768))) << "the second display is all black";
    // QRect puts the centre of a 1024 × 768 display at 511,383, well inside content of 320 × 200
    // laid around it.
    EXPECT_EQ(QColor(shot.pixel(screens[0].qscreen()->geometry().center())), QColor(40, 160, 90))
        << "the content in the middle of the first display";

    manager.fadeOut();
    EXPECT_TRUE(helper.stayOnFullScreenWindows().empty());
    // The windows leave the list at once, but the panel needs time to repaint, so the picture is
    // polled.
    EXPECT_TRUE(waitFor([&] { return !allBlack(screenshot("x11-displays-after-break"), panel); }))
        << "the panel shows again";

    // The shared pointer refers to a local of this test, so it is cleared before the delegate is
    // destroyed.
    ShortcutsApplicationDelegate::setSharedInstance(nullptr);
    DisplayFader::shared().restoreDisplays();
}
