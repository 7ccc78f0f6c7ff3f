#include "support/X11TestMain.h"

#include <QApplication>

// Runs the tests on a private desktop with a window manager.
int main(int argc, char** argv) {
    return X11TestMain::runTests<QApplication>(argc, argv, {.windowManager = true, .trayHost = false});
}
