#pragma once

#include "support/ChildProcess.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <string>

// Steps the tests on the private desktop share: running the event loop until
// something holds, and typing through the X server with xdotool. For tests
// that make a QApplication (this header is not part of the support library).
namespace X11TestSteps {

// Runs the event loop until `condition` holds or `milliseconds` have passed.
inline bool waitFor(const std::function<bool()>& condition, int milliseconds = 5000) {
    QElapsedTimer timer;
    timer.start();
    while (!condition()) {
        if (timer.elapsed() > milliseconds)
            return false;
        // Waits up to 10 ms for events rather than spinning, so tests that
        // run side by side leave the processor to the programs they test.
        QEventLoop wait;
        QTimer::singleShot(10, &wait, &QEventLoop::quit);
        wait.exec();
    }
    return true;
}

// Runs the event loop for a while.
inline void settle(int milliseconds) {
    waitFor([] { return false; }, milliseconds);
}

// `xdotool key` with the keys (for example "ctrl+alt+b" or "Num_Lock").
inline bool type(const std::string& keys) {
    return ChildProcess::run({"xdotool", "key", keys}) == 0;
}

} // namespace X11TestSteps
