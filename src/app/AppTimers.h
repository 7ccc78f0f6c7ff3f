#pragma once

class TimerScheduler;

// The timer scheduler of the application's windows: the main run loop's,
// behind the modal gate.
class AppTimers {
public:
    static TimerScheduler& scheduler();
};
