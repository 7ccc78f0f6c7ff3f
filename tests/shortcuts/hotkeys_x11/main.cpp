#include "support/X11TestMain.h"

#include <QGuiApplication>

XvfbServer* g_server = nullptr;

// Runs the tests on a private X server without a window manager, so no key is
// grabbed by anyone else.
int main(int argc, char** argv) {
    return X11TestMain::runTests<QGuiApplication>(
        argc, argv, {.windowManager = false, .trayHost = false},
        [](X11TestDesktop& desktop) { g_server = &desktop.server(); });
}
