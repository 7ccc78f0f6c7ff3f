#include "support/X11TestDesktop.h"

#include "platform/qt/DisplayFader.h"

#include <QApplication>
#include <cstdlib>
#include <cstring>
#include <gtest/gtest.h>
#include <unistd.h>

// Runs the tests on a private desktop with a window manager and a tray host.
// Listing the tests needs none of it.
ChildProcess* g_windowManager = nullptr;

// Run as a child by the fatal-signal test: darkens the displays, then crashes.
int crashWhileFaded(int argc, char** argv) {
    QApplication application(argc, argv);
    const auto token = DisplayFader::shared().acquireReservation(30);
    if (!token || DisplayFader::shared().method() != DisplayFader::Method::Gamma)
        return 2;
    DisplayFader::shared().fade(*token, 0, 0.0, 1.0, Color::blackColor(), false);
    // Tell the test the displays are dark (descriptor 3 is its pipe), give it
    // time to look, then crash.
    [[maybe_unused]] ssize_t written = write(3, "faded\n", 6);
    usleep(500 * 1000);
    std::abort();
}

int main(int argc, char** argv) {
    if (argc > 1 && std::strcmp(argv[1], "--crash-while-faded") == 0)
        return crashWhileFaded(argc, argv);
    const bool listing = X11TestDesktop::isListingTests(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    if (listing)
        return RUN_ALL_TESTS();

    X11TestDesktop desktop;
    if (!desktop.start({.windowManager = true, .trayHost = true}))
        return 1;
    g_windowManager = &desktop.windowManager();
    QApplication application(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    return RUN_ALL_TESTS();
}
