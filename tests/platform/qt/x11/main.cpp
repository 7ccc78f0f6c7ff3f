#include "support/X11TestMain.h"

#include "platform/qt/DisplayFader.h"

#include <QApplication>
#include <cstdlib>
#include <cstring>
#include <unistd.h>

ChildProcess* g_windowManager = nullptr;

// Run as a child by the fatal-signal test: darkens the displays, then crashes.
int crashWhileFaded(int argc, char** argv) {
    QApplication application(argc, argv);
    const auto token = DisplayFader::shared().acquireReservation(30);
    if (!token || DisplayFader::shared().method() != DisplayFader::Method::Gamma)
        return 2;
    DisplayFader::shared().fade(*token, 0, 0.0, 1.0, Color::blackColor(), false);
    // Tell the test the displays are dark (descriptor 3 is its pipe), give it
    // time to look, then crash.
    [[maybe_unused]] ssize_t written = write(3, "faded\n", 6);
    usleep(500 * 1000);
    std::abort();
}

// Runs the tests on a private desktop with a window manager and a tray host.
int main(int argc, char** argv) {
    if (argc > 1 && std::strcmp(argv[1], "--crash-while-faded") == 0)
        return crashWhileFaded(argc, argv);
    return X11TestMain::runTests<QApplication>(
        argc, argv, {.windowManager = true, .trayHost = true},
        [](X11TestDesktop& desktop) { g_windowManager = &desktop.windowManager(); });
}
