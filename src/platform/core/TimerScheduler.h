#pragma once

#include "platform/core/TimeInterval.h"
#include "platform/core/TimerHandle.h"

#include <functional>
#include <memory>

// Default-mode timers pause while a modal dialog or a menu runs; common-mode
// timers fire regardless.
enum class RunLoopMode { Default, Common };

// Starts repeating timers.
class TimerScheduler {
public:
    virtual ~TimerScheduler() = default;
    virtual std::unique_ptr<TimerHandle> scheduleRepeating(TimeInterval interval, TimeInterval tolerance,
                                                           RunLoopMode mode,
                                                           std::function<void()> action) = 0;
};
