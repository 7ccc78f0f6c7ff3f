#include "support/X11TestMain.h"

#include <QGuiApplication>

X11TestDesktop* g_desktop = nullptr;

// Runs the tests on a private desktop with a window manager and a tray host
// (the tests take screenshots).
int main(int argc, char** argv) {
    return X11TestMain::runTests<QGuiApplication>(argc, argv, {.windowManager = true, .trayHost = true},
                                                  [](X11TestDesktop& desktop) { g_desktop = &desktop; });
}
