#include "support/XvfbServer.h"

#include <QGuiApplication>
#include <cstdlib>
#include <cstring>
#include <gtest/gtest.h>

XvfbServer* g_server = nullptr;

// Starts a private X server (no window manager, so no key is grabbed by
// anyone else) and runs the tests on Qt's xcb platform against it. Listing
// the tests needs no server.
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
    g_server = &server;
    setenv("DISPLAY", server.displayName().c_str(), 1);
    setenv("QT_QPA_PLATFORM", "xcb", 1);
    QGuiApplication application(argc, argv);
    return RUN_ALL_TESTS();
}
