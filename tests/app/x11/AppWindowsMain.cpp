#include "support/ChildProcess.h"
#include "support/X11TestDesktop.h"

#include <QApplication>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>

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
    // start() returns once the window manager runs: windows shown before are
    // taken over half-way.
    ChildProcess::run({"xsetroot", "-solid", "#8a9aa8"});
    const std::string resources = std::string(OSTREL_BINARY_DIR) + "/resources";
    if (std::filesystem::is_directory(resources))
        setenv("OSTREL_RESOURCES", resources.c_str(), 0);
    QApplication application(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    return RUN_ALL_TESTS();
}
