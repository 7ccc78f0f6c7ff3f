#include "ProgramOnTheDesktop.h"
#include "support/X11TestDesktop.h"

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QImage>
#include <QScreen>
#include <QThread>
#include <cmath>
#include <functional>
#include <set>

namespace {

using Desktop::screenshot;
using Desktop::showsMessage;
using Desktop::trayIconEmbedded;
using Desktop::waitFor;
using Desktop::windowTree;

// How many different colours a region holds: a drawn icon has several.
int colourCount(const QImage& image, const QRect& region) {
    std::set<QRgb> colours;
    for (int y = region.top(); y <= region.bottom(); ++y)
        for (int x = region.left(); x <= region.right(); ++x)
            colours.insert(image.pixel(x, y));
    return int(colours.size());
}

// Output lines of a client program.
std::vector<std::string> linesOf(const std::vector<std::string>& arguments) {
    ChildProcess client;
    std::vector<std::string> lines;
    if (!client.start(arguments, {}, 1))
        return lines;
    while (auto line = client.readLine(2.0))
        lines.push_back(*line);
    client.wait(2.0);
    return lines;
}

struct ShownWindow {
    std::string id;
    int width = 0;
    int height = 0;
};

// The program's windows that are on screen, with their sizes.
std::vector<ShownWindow> shownWindows() {
    std::vector<ShownWindow> shown;
    for (const std::string& id : linesOf({"xdotool", "search", "--onlyvisible", "--classname", "^ostrel$"})) {
        ShownWindow window{id};
        for (const std::string& line : linesOf({"xwininfo", "-id", id})) {
            if (line.find("Width:") != std::string::npos)
                window.width = std::stoi(line.substr(line.find(':') + 1));
            else if (line.find("Height:") != std::string::npos)
                window.height = std::stoi(line.substr(line.find(':') + 1));
            else if (line.find("Map State:") != std::string::npos &&
                     line.find("IsViewable") == std::string::npos)
                window.width = window.height = 0;
        }
        if (window.width > 0 && window.height > 0)
            shown.push_back(window);
    }
    return shown;
}

bool showsWindowOfSize(int width, int height) {
    for (const auto& window : shownWindows())
        if (window.width == width && window.height == height)
            return true;
    return false;
}

bool showsWindowCoveringTheScreen() {
    const QSize screen = QGuiApplication::primaryScreen()->geometry().size();
    return showsWindowOfSize(screen.width(), screen.height());
}

TEST(DesktopRun, TheTrayIconAppearsAndATerminationSignalSavesTheSettings) {
    if (!ProgramOnTheDesktop::isBuilt())
        GTEST_SKIP() << "the program is not built: " << ProgramOnTheDesktop::path();
    ProgramOnTheDesktop program;
    ASSERT_TRUE(program.start());
    ASSERT_TRUE(waitFor(trayIconEmbedded, 20)) << windowTree();
    QThread::msleep(500);

    // The tray host's panel is the top 24 pixels at the right end.
    const QImage shot = screenshot("tray");
    const QRect tray(shot.width() - 120, 0, 120, 24);
    EXPECT_GT(colourCount(shot, tray), 4) << "the icon is drawn in the tray";

    EXPECT_EQ(program.quit(), 0) << "SIGTERM ends the program normally";
    // The quit saved every state's parameters and the quit time.
    auto saved = program.savedSettings();
    ASSERT_TRUE(saved.has_value());
    EXPECT_EQ((*saved)["lastQuitTime"].kind(), PropertyList::Kind::Real);
    EXPECT_EQ((*saved)["persistentSettings"].dictionaryValue().size(), 11u);
}

TEST(DesktopRun, WorkThenCountdownThenTheBreakScreenThenWorkAgain) {
    if (!ProgramOnTheDesktop::isBuilt())
        GTEST_SKIP() << "the program is not built: " << ProgramOnTheDesktop::path();
    // The break screen covers the tray: a compositing manager keeps the tray
    // icon's own pixels, where the test reads what the tray shows.
    ASSERT_TRUE(g_desktop->setCompositing(true));
    // The tray shows the zone colours (not the desktop's monochrome form).
    ProgramOnTheDesktop program({{"bigSurCompatibilityMode", PropertyList(false)},
                                 {"persistentSettings", ProgramOnTheDesktop::shortIntervals()}});
    ASSERT_TRUE(program.start());
    ASSERT_TRUE(waitFor(trayIconEmbedded, 20));
    const uint32_t trayIcon = Desktop::trayIconWindow();
    QThread::msleep(700); // a few ticks: the working state's icon replaces the stand-in
    const QImage working = Desktop::windowContents(trayIcon, "tray-icon-working");
    ASSERT_FALSE(working.isNull());

    // Mouse work fills the 10 s work interval; idle from then on.
    ASSERT_TRUE(Desktop::workUntilTheCountdown()) << "the countdown message appears";
    // The message fades in over 1.6 s, each step on the screen as it is
    // taken (a compositing manager draws what the X server holds), while the
    // desktop sends the program nothing. The break comes 2 s after the last input.
    const uint32_t message = Desktop::messageWindow();
    ASSERT_NE(message, 0u);
    std::set<int> fadeSteps;
    for (int sample = 0; sample < 10; ++sample) {
        const double opacity = Desktop::opacityOf(message);
        if (opacity > 0.01 && opacity < 0.79)
            fadeSteps.insert(int(std::lround(opacity * 40)));
        QThread::msleep(100);
    }
    EXPECT_GE(fadeSteps.size(), 4u) << "the message fades in on the screen, not all at once";
    screenshot("countdown-message");

    ASSERT_TRUE(waitFor([&] { return showsWindowCoveringTheScreen(); }, 8))
        << "after 2 s without input the break screen covers the screen";
    QThread::msleep(5500); // the content fades in over 5 s
    const QImage stretch = screenshot("break-stretch");
    const QRect centre(stretch.width() / 2 - 200, stretch.height() / 2 - 100, 400, 200);
    EXPECT_GT(colourCount(stretch, centre), 8) << "the stretch card is drawn";
    const QImage breakIcon = Desktop::windowContents(trayIcon, "tray-icon-break");
    ASSERT_EQ(breakIcon.size(), working.size());
    EXPECT_NE(breakIcon, working) << "the tray shows the break";
    QThread::msleep(2500);
    const QImage tip = screenshot("break-tip");
    EXPECT_NE(tip.copy(centre), stretch.copy(centre)) << "the tip page follows the stretch";

    ASSERT_TRUE(waitFor([&] { return !showsWindowCoveringTheScreen(); }, 15))
        << "the break screen goes after the break";
    EXPECT_FALSE(showsMessage()) << "no message is left";
    QThread::msleep(600);
    EXPECT_EQ(Desktop::windowContents(trayIcon, "tray-icon-after-break"), working)
        << "the tray shows the working state again";

    EXPECT_EQ(program.quit(), 0);
    g_desktop->setCompositing(false);
}

} // namespace
