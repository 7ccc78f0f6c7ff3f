#pragma once

#include "platform/core/TimeInterval.h"

#include <functional>
#include <memory>

// Default-mode timers pause while a modal dialog or a menu runs; common-mode
// timers fire regardless.
enum class RunLoopMode { Default, Common };

// A scheduled timer; it stops firing once invalidated or destroyed.
class TimerHandle {
public:
    virtual ~TimerHandle() = default;
    virtual void invalidate() = 0;
};

class TimerScheduler {
public:
    virtual ~TimerScheduler() = default;
    virtual std::unique_ptr<TimerHandle> scheduleRepeating(TimeInterval interval, TimeInterval tolerance,
                                                           RunLoopMode mode,
                                                           std::function<void()> action) = 0;
};
