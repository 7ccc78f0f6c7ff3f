#include "platform/core/PropertyListSerialization.h"
#include "support/ChildProcess.h"
#include "support/TemporaryXdgDirs.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QThread>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <set>
#include <sstream>

namespace fs = std::filesystem;

namespace {

std::string programPath() {
    if (const char* program = std::getenv("OSTREL_PROGRAM"))
        return program;
    return std::string(OSTREL_BINARY_DIR) + "/ostrel";
}

fs::path screenshotFolder() {
    fs::path folder = fs::path(OSTREL_BINARY_DIR) / "screenshots";
    fs::create_directories(folder);
    return folder;
}

// The window tree of the display, as xwininfo prints it.
std::string windowTree() {
    ChildProcess xwininfo;
    if (!xwininfo.start({"xwininfo", "-root", "-tree"}, {}, 1))
        return {};
    std::string tree;
    while (auto line = xwininfo.readLine(2.0))
        tree += *line + "\n";
    xwininfo.wait(2.0);
    return tree;
}

// Whether a window of the program sits inside the tray host's panel.
bool trayIconEmbedded() {
    std::istringstream tree(windowTree());
    std::string line;
    bool inPanel = false;
    size_t panelIndent = 0;
    while (std::getline(tree, line)) {
        const size_t indent = line.find_first_not_of(' ');
        if (inPanel && indent <= panelIndent)
            inPanel = false;
        if (line.find("\"panel\": (\"panel\" \"trayer\")") != std::string::npos) {
            inPanel = true;
            panelIndent = indent;
        } else if (inPanel && line.find("\"ostrel\"") != std::string::npos) {
            return true;
        }
    }
    return false;
}

bool waitFor(const std::function<bool()>& condition, double seconds) {
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < seconds * 1000) {
        if (condition())
            return true;
        QThread::msleep(20);
    }
    return condition();
}

QImage screenshot(const std::string& name) {
    QImage image = QGuiApplication::primaryScreen()->grabWindow(0).toImage();
    image.save(QString::fromStdString((screenshotFolder() / (name + ".png")).string()));
    return image;
}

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

// Whether the message window is on screen.
bool showsMessage() {
    return !linesOf({"xdotool", "search", "--onlyvisible", "--name", "^Message$"}).empty();
}

bool showsWindowCoveringTheScreen() {
    const QSize screen = QGuiApplication::primaryScreen()->geometry().size();
    return showsWindowOfSize(screen.width(), screen.height());
}

// A settings file with a 10 s work interval, a 2 s countdown and a 12 s break:
// a stretch for 7 s, a tip for 3 s, then the plain break.
void writeShortIntervals(const std::string& path) {
    PropertyList::Dictionary working{
        {"intervalBetweenBreaks", PropertyList(int64_t(40))},
        {"initialIntervalBetweenBreaks", PropertyList(int64_t(40))},
        {"idleTimeBeforeBreak", PropertyList(int64_t(8))},
        {"showWarning5MinutesBeforeBreak", PropertyList(false)},
        {"showWarning3MinutesBeforeBreak", PropertyList(false)},
        {"showWarning1MinuteBeforeBreak", PropertyList(false)},
    };
    PropertyList::Dictionary breakState{
        {"breakDuration", PropertyList(int64_t(48))},
        {"initialBreakDuration", PropertyList(int64_t(48))},
        {"currentBreakDuration", PropertyList(int64_t(48))},
        {"numberOfStretches", PropertyList(int64_t(1))},
        {"ticksPerStretch", PropertyList(int64_t(28))},
        {"numberOfTips", PropertyList(int64_t(1))},
        {"ticksPerTip", PropertyList(int64_t(12))},
    };
    PropertyList::Dictionary root{
        // A returning user: no setup assistant holds up the launch.
        {"firstLaunch", PropertyList(int64_t(1))},
        // The tray shows the zone colours (not the desktop's monochrome form).
        {"bigSurCompatibilityMode", PropertyList(false)},
        {"persistentSettings",
         PropertyList(PropertyList::Dictionary{{"WorkingState", PropertyList(working)},
                                               {"BreakState", PropertyList(breakState)}})},
    };
    fs::create_directories(fs::path(path).parent_path());
    std::string error;
    ASSERT_TRUE(PropertyListSerialization::writeXml(PropertyList(root), path, &error)) << error;
}

TEST(DesktopRun, TheTrayIconAppearsAndATerminationSignalSavesTheSettings) {
    if (!fs::exists(programPath()))
        GTEST_SKIP() << "the program is not built: " << programPath();
    TemporaryXdgDirs dirs;
    ChildProcess program;
    ASSERT_TRUE(program.start({programPath()}, {{"XDG_CONFIG_HOME", dirs.configHome()},
                                                {"XDG_DATA_HOME", dirs.dataHome()},
                                                {"QT_QPA_PLATFORM", "xcb"}}));
    ASSERT_TRUE(waitFor(trayIconEmbedded, 20)) << windowTree();
    QThread::msleep(500);

    // The tray host's panel is the top 24 pixels at the right end.
    const QImage shot = screenshot("tray");
    const QRect tray(shot.width() - 120, 0, 120, 24);
    EXPECT_GT(colourCount(shot, tray), 4) << "the icon is drawn in the tray";

    ::kill(program.pid(), SIGTERM);
    EXPECT_EQ(program.wait(10), 0) << "SIGTERM ends the program normally";
    // The quit saved every state's parameters and the quit time.
    std::string error;
    auto saved = PropertyListSerialization::readXml(dirs.defaultsPath(), &error);
    ASSERT_TRUE(saved.has_value()) << error;
    EXPECT_EQ((*saved)["lastQuitTime"].kind(), PropertyList::Kind::Real);
    EXPECT_EQ((*saved)["persistentSettings"].dictionaryValue().size(), 11u);
}

TEST(DesktopRun, WorkThenCountdownThenTheBreakScreenThenWorkAgain) {
    if (!fs::exists(programPath()))
        GTEST_SKIP() << "the program is not built: " << programPath();
    TemporaryXdgDirs dirs;
    writeShortIntervals(dirs.defaultsPath());
    ChildProcess program;
    ASSERT_TRUE(program.start({programPath()}, {{"XDG_CONFIG_HOME", dirs.configHome()},
                                                {"XDG_DATA_HOME", dirs.dataHome()},
                                                {"QT_QPA_PLATFORM", "xcb"}}));
    ASSERT_TRUE(waitFor(trayIconEmbedded, 20));
    QThread::msleep(700); // a few ticks: the working state's icon replaces the stand-in
    const QImage working = screenshot("tray-working");

    // Fifteen seconds of mouse work fill the 10 s work interval, with room to spare.
    for (int step = 0; step < 75; ++step) {
        ChildProcess::run({"xdotool", "mousemove", std::to_string(200 + step % 2 * 40), "300"});
        QThread::msleep(200);
    }
    // Idle from here on: the countdown message.
    ASSERT_TRUE(waitFor(showsMessage, 5)) << "the countdown message appears";
    screenshot("countdown-message");

    ASSERT_TRUE(waitFor([&] { return showsWindowCoveringTheScreen(); }, 8))
        << "after 2 s without input the break screen covers the screen";
    QThread::msleep(5500); // the content fades in over 5 s
    const QImage stretch = screenshot("break-stretch");
    const QRect centre(stretch.width() / 2 - 200, stretch.height() / 2 - 100, 400, 200);
    EXPECT_GT(colourCount(stretch, centre), 8) << "the stretch card is drawn";
    const QRect tray(stretch.width() - 30, 0, 30, 24);
    EXPECT_NE(stretch.copy(tray), working.copy(tray)) << "the tray shows the break";
    QThread::msleep(2500);
    const QImage tip = screenshot("break-tip");
    EXPECT_NE(tip.copy(centre), stretch.copy(centre)) << "the tip page follows the stretch";

    ASSERT_TRUE(waitFor([&] { return !showsWindowCoveringTheScreen(); }, 15))
        << "the break screen goes after the break";
    EXPECT_FALSE(showsMessage()) << "no message is left";
    QThread::msleep(600);
    const QImage after = screenshot("tray-after-break");
    EXPECT_EQ(after.copy(tray), working.copy(tray)) << "the tray shows the working state again";

    ::kill(program.pid(), SIGTERM);
    EXPECT_EQ(program.wait(10), 0);
}

} // namespace
