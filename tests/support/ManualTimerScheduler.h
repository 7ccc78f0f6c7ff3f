#pragma once

#include "platform/core/TimerScheduler.h"

#include <functional>
#include <memory>
#include <vector>

// A timer scheduler for tests: timers fire only when the test calls fire().
class ManualTimerScheduler : public TimerScheduler {
public:
    struct Timer {
        TimeInterval interval{0};
        TimeInterval tolerance{0};
        RunLoopMode mode{RunLoopMode::Default};
        std::function<void()> action;
        bool valid{true};
    };

    std::unique_ptr<TimerHandle> scheduleRepeating(TimeInterval interval, TimeInterval tolerance,
                                                   RunLoopMode mode, std::function<void()> action) override;

    // Fires every valid timer once; with `modalRunning`, default-mode timers are skipped.
    void fire(bool modalRunning = false);
    int validTimerCount() const;
    const std::vector<std::shared_ptr<Timer>>& timers() const { return m_timers; }

private:
    std::vector<std::shared_ptr<Timer>> m_timers;
};
