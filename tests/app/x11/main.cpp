#include "support/X11TestDesktop.h"

#include <QGuiApplication>
#include <gtest/gtest.h>

X11TestDesktop* g_desktop = nullptr;

// Runs the tests on a private desktop with a window manager and a tray host
// (the tests take screenshots). Listing the tests needs none of it.
int main(int argc, char** argv) {
    const bool listing = X11TestDesktop::isListingTests(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    if (listing)
        return RUN_ALL_TESTS();

    X11TestDesktop desktop;
    if (!desktop.start({.windowManager = true, .trayHost = true}))
        return 1;
    g_desktop = &desktop;
    QGuiApplication application(argc, argv);
    return RUN_ALL_TESTS();
}
