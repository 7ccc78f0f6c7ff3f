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
    EXPECT_EQ((*saved)["lastQuitTime"].kind(), PropertyList::Kind::Date);
    EXPECT_EQ((*saved)["persistentSettings"].dictionaryValue().size(), 11u);
}

} // namespace
