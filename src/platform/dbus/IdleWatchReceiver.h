#pragma once

#include <QObject>

#include <functional>

// Hears the GNOME idle monitor's reports, its WatchFired signal, which the bus
// hands only to a slot of a QObject, and passes each watch's id on. The idle
// source also makes it the context of its calls on their way, so that no
// answer reaches a source that is gone.
class IdleWatchReceiver : public QObject {
    Q_OBJECT
public:
    explicit IdleWatchReceiver(std::function<void(uint)> fired)
        : m_fired(std::move(fired)) {}

public Q_SLOTS:
    void watchFired(uint id) { m_fired(id); }

private:
    std::function<void(uint)> m_fired;
};
