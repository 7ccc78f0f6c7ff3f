#include "support/ChildProcess.h"
#include "support/X11TestDesktop.h"

#include <QApplication>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <thread>

namespace {

// Whether a window manager has taken the screen (it names itself on the root window).
bool windowManagerIsRunning() {
    ChildProcess xprop;
    if (!xprop.start({"xprop", "-root", "_NET_SUPPORTING_WM_CHECK"}, {}, 1))
        return false;
    bool found = false;
    while (auto line = xprop.readLine(2.0))
        found = found || line->find("window id") != std::string::npos;
    xprop.wait(2.0);
    return found;
}

} // namespace

// The application's windows, made in this process, on a private desktop with
// a window manager; the tests look at them as drawn and take screenshots.
// Listing the tests needs none of it.
int main(int argc, char** argv) {
    const bool listing = X11TestDesktop::isListingTests(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    if (listing)
        return RUN_ALL_TESTS();

    X11TestDesktop desktop;
    if (!desktop.start({.windowManager = true, .trayHost = false}))
        return 1;
    // Windows shown before the window manager runs are taken over half-way.
    for (int tries = 0; tries < 100 && !windowManagerIsRunning(); ++tries)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    ChildProcess::run({"xsetroot", "-solid", "#8a9aa8"});
    const std::string resources = std::string(OSTREL_BINARY_DIR) + "/resources";
    if (std::filesystem::is_directory(resources))
        setenv("OSTREL_RESOURCES", resources.c_str(), 0);
    QApplication application(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    return RUN_ALL_TESTS();
}
