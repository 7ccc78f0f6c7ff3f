#pragma once

#include "foundation/EventTypeMask.h"

#include <QPointer>

#include <functional>

class QEvent;
class QObject;

// Watches the user events that this application dispatches to its own
// windows, between start() and stop(). The callback sees each matching event
// before its receiver; it answers the event to let it go on, nullptr to
// swallow it, or another event (which it hands over) to deliver instead.
// Every start() installs a further monitor and only the last one is removed by
// stop(): callers balance the two. Destroying the monitor stops it.
class LocalEventMonitor {
public:
    using Callback = std::function<QEvent*(QEvent* event)>;

    LocalEventMonitor(EventTypeMask events, Callback callback);
    ~LocalEventMonitor();

    LocalEventMonitor(const LocalEventMonitor&) = delete;
    LocalEventMonitor& operator=(const LocalEventMonitor&) = delete;

    LocalEventMonitor& start();
    void stop();

    bool isRunning() const { return !m_monitor.isNull(); }

private:
    const EventTypeMask m_events;
    const Callback m_callback;
    QPointer<QObject> m_monitor;
};
