#pragma once

#include "platform/qt/WorkItem.h"

#include <functional>

// Work for the main thread's event loop, run in the order queued.
class MainQueue {
public:
    // Runs `work` on the main thread once control returns to the event loop.
    static void async(std::function<void()> work);
    // Runs `work` on the main thread and waits for it; on the main thread it runs at once.
    static void sync(const std::function<void()>& work);
    // Runs the work after `seconds` unless it is cancelled first.
    static WorkItem after(double seconds, std::function<void()> work);
    static void after(double seconds, const WorkItem& item);
};
