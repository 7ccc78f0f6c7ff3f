#include "support/ChildProcess.h"
#include "support/XvfbServer.h"

#include "platform/qt/DisplayFader.h"

#include <QApplication>
#include <cstdlib>
#include <cstring>
#include <gtest/gtest.h>
#include <unistd.h>

// Starts a private X server and a window manager, then runs the tests on Qt's
// xcb platform against them. Listing the tests needs neither.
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
    bool listing = false;
    for (int i = 1; i < argc; ++i)
        listing = listing || std::strcmp(argv[i], "--gtest_list_tests") == 0;
    ::testing::InitGoogleTest(&argc, argv);
    if (listing)
        return RUN_ALL_TESTS();

    XvfbServer server;
    if (!server.start()) {
        std::fprintf(stderr, "could not start Xvfb\n");
        return 1;
    }
    setenv("DISPLAY", server.displayName().c_str(), 1);
    setenv("QT_QPA_PLATFORM", "xcb", 1);
    ChildProcess windowManager;
    windowManager.start({"openbox", "--sm-disable"}, {{"DISPLAY", server.displayName()}});
    g_windowManager = &windowManager;
    // A system tray host, as on a desktop panel.
    ChildProcess trayHost;
    trayHost.start({"trayer", "--edge", "top", "--align", "right", "--widthtype", "pixel", "--width", "120"},
                   {{"DISPLAY", server.displayName()}});
    QApplication application(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    const int result = RUN_ALL_TESTS();
    trayHost.stop();
    windowManager.stop();
    return result;
}
