#include "support/ChildProcess.h"
#include "support/XvfbServer.h"

#include <QApplication>
#include <cstdlib>
#include <cstring>
#include <gtest/gtest.h>

// Starts a private X server and a window manager and runs the tests on Qt's
// xcb platform against them. Listing the tests needs neither.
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
    QApplication application(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    const int result = RUN_ALL_TESTS();
    windowManager.stop();
    return result;
}
