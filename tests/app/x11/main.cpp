#include "support/ChildProcess.h"
#include "support/XvfbServer.h"

#include <QGuiApplication>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <gtest/gtest.h>

// Starts a private X server, a window manager and a tray host, then runs the
// tests on Qt's xcb platform against them (the tests take screenshots).
// Listing the tests needs none of it.
int main(int argc, char** argv) {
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
    ChildProcess trayHost;
    trayHost.start({"trayer", "--edge", "top", "--align", "right", "--widthtype", "pixel", "--width", "120",
                    "--height", "24", "--transparent", "false", "--tint", "0x303030"},
                   {{"DISPLAY", server.displayName()}});
    QGuiApplication application(argc, argv);
    const int result = RUN_ALL_TESTS();
    trayHost.stop();
    windowManager.stop();
    return result;
}
