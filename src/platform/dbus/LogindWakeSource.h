#pragma once

#include "platform/core/WakeSource.h"
#include "platform/dbus/DBusBus.h"

#include <QObject>

// Calls onWake when logind announces the end of a sleep: PrepareForSleep(false)
// of org.freedesktop.login1.Manager, accepted only from the owner of the name
// org.freedesktop.login1.
class LogindWakeSource : public QObject, public WakeSource {
    Q_OBJECT
public:
    explicit LogindWakeSource(const DBusBus& bus = DBusBus::system(), QObject* parent = nullptr);

    // False when the bus is not reachable; the program then never hears of a wake.
    bool isConnected() const { return m_connected; }

private Q_SLOTS:
    void prepareForSleep(bool goingToSleep);

private:
    bool m_connected{false};
};
