#include "support/X11TestDesktop.h"

#include <QGuiApplication>
#include <gtest/gtest.h>

XvfbServer* g_server = nullptr;

// Runs the tests on a private X server without a window manager, so no key is
// grabbed by anyone else. Listing the tests needs no server.
int main(int argc, char** argv) {
    const bool listing = X11TestDesktop::isListingTests(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    if (listing)
        return RUN_ALL_TESTS();

    X11TestDesktop desktop;
    if (!desktop.start({.windowManager = false, .trayHost = false}))
        return 1;
    g_server = &desktop.server();
    QGuiApplication application(argc, argv);
    return RUN_ALL_TESTS();
}
