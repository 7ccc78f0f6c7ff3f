#pragma once

#include "platform/qt/WorkItem.h"

#include <functional>

// Runs only the last of a burst of actions, `delay` seconds after the last
// request, on the main queue. Releasing the debouncer leaves a pending action
// to run at its time.
class Debouncer {
public:
    explicit Debouncer(double delay)
        : m_delay(delay) {}
    virtual ~Debouncer() = default;

    virtual void run(std::function<void()> action);

private:
    const double m_delay;
    WorkItem m_workItem;
};
