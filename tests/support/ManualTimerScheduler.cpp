/*
 * Keeps timers as shared records and runs their actions only when fire() is called, without
 * looking at intervals. Each record is shared by the scheduler and a handle, and destroying or
 * invalidating the handle merely clears the record's flag. Records stay in the list afterwards, so
 * tests can still inspect them.
 */
#include "support/ManualTimerScheduler.h"

namespace {

class ManualTimerHandle : public TimerHandle {
public:
    explicit ManualTimerHandle(std::shared_ptr<ManualTimerScheduler::Timer> timer)
        : m_timer(std::move(timer)) {}
    ~ManualTimerHandle() override { invalidate(); }
    void invalidate() override { m_timer->valid = false; }

private:
    std::shared_ptr<ManualTimerScheduler::Timer> m_timer;
};

} // namespace

std::unique_ptr<TimerHandle> ManualTimerScheduler::scheduleRepeating(TimeInterval interval,
                                                                     TimeInterval tolerance, RunLoopMode mode,
                                                                     std::function<void()> action) {
    auto timer = std::make_shared<Timer>(Timer{interval, tolerance, mode, std::move(action), true});
    m_timers.push_back(timer);
    return std::make_unique<ManualTimerHandle>(timer);
}

void ManualTimerScheduler::fire(bool modalRunning) {
    // Iterates over a copy because an action may schedule a timer and grow the list; the new one
    // waits for the next fire(). Validity is checked at each turn, so a timer invalidated by an
    // earlier action is skipped.
    auto timers = m_timers;
    for (auto& timer : timers) {
        if (!timer->valid || (modalRunning && timer->mode == RunLoopMode::Default))
            continue;
        auto action = timer->action;
        action();
    }
}

int ManualTimerScheduler::validTimerCount() const {
    int count = 0;
    for (auto& timer : m_timers)
        count += timer->valid ? 1 : 0;
    return count;
}
