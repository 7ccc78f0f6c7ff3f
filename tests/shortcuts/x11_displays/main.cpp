#include "support/X11TestDesktop.h"

#include <QApplication>
#include <gtest/gtest.h>

// Runs the tests on a private desktop of two displays side by side, with a
// window manager and a panel (the tray host's) at the top right. Listing the
// tests needs none of it.
int main(int argc, char** argv) {
    const bool listing = X11TestDesktop::isListingTests(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    if (listing)
        return RUN_ALL_TESTS();

    X11TestDesktop desktop;
    if (!desktop.start({.windowManager = true, .trayHost = true, .monitors = 2}))
        return 1;
    QApplication application(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    return RUN_ALL_TESTS();
}
