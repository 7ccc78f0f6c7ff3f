/*
 * Replaces real timers with a list that a test works through by advancing a counter of seconds.
 * The scheduler and the handle share each timer, and invalidating or destroying the handle stops
 * it. Callers must therefore keep the handle for as long as the timer should fire.
 */
#pragma once

#include "platform/core/TimerScheduler.h"

#include <memory>
#include <vector>

// Timers that fire only when the test advances time: each timer fires at
// every multiple of its interval since it was scheduled.
class ManualTimerScheduler : public TimerScheduler {
public:
    std::unique_ptr<TimerHandle> scheduleRepeating(TimeInterval interval, TimeInterval, RunLoopMode,
                                                   std::function<void()> action) override {
        auto timer = std::make_shared<Timer>();
        timer->interval = interval;
        timer->nextFire = m_now + interval;
        timer->action = std::move(action);
        m_timers.push_back(timer);
        return std::make_unique<Handle>(timer);
    }

    // Moves time forward, firing due timers in time order; answers how many fired.
    int advance(TimeInterval seconds) {
        // With an interval of 1, advancing by 2.5 from 0 fires at 1 and 2, answers 2 and leaves
        // the time at 2.5.
        const TimeInterval end = m_now + seconds;
        int fired = 0;
        for (;;) {
            std::shared_ptr<Timer> next;
            for (auto& timer : m_timers) {
                // The small margin keeps rounding in summed intervals from delaying a timer due
                // exactly at the end.
                if (timer->valid && timer->nextFire <= end + 1e-9 &&
                    (!next || timer->nextFire < next->nextFire))
                    next = timer;
            }
            if (!next)
                break;
            // Time and next firing are updated before the action, so timers it schedules count
            // from this moment.
            m_now = next->nextFire;
            next->nextFire += next->interval;
            ++fired;
            auto action = next->action;
            action();
        }
        m_now = end;
        return fired;
    }

    int validTimerCount() const {
        int count = 0;
        for (auto& timer : m_timers)
            count += timer->valid ? 1 : 0;
        return count;
    }

    TimeInterval now() const { return m_now; }

private:
    struct Timer {
        TimeInterval interval = 0;
        TimeInterval nextFire = 0;
        std::function<void()> action;
        bool valid = true;
    };
    struct Handle : TimerHandle {
        explicit Handle(std::shared_ptr<Timer> timer)
            : timer(std::move(timer)) {}
        ~Handle() override { timer->valid = false; }
        void invalidate() override { timer->valid = false; }
        std::shared_ptr<Timer> timer;
    };

    TimeInterval m_now = 0;
    std::vector<std::shared_ptr<Timer>> m_timers;
};
