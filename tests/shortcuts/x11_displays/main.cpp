#include "support/X11TestMain.h"

#include <QApplication>

// Runs the tests on a private desktop of two displays side by side, with a
// window manager and a panel (the tray host's) at the top right.
int main(int argc, char** argv) {
    return X11TestMain::runTests<QApplication>(argc, argv,
                                               {.windowManager = true, .trayHost = true, .monitors = 2});
}
