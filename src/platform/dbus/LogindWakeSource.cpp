/*
 * Subscribes to logind's sleep signal once, at construction, and passes the end of a sleep on to
 * onWake.
 */
#include "platform/dbus/LogindWakeSource.h"

#include "platform/core/Log.h"

#include <QDBusConnection>

LogindWakeSource::LogindWakeSource(const DBusBus& bus, QObject* parent)
    : QObject(parent) {
    QDBusConnection connection(bus.connectionName());
    if (!connection.isConnected()) {
        logMessage("The system bus is not reachable; waking from sleep will not be noticed.");
        return;
    }
    m_connected = connection.connect(QStringLiteral("org.freedesktop.login1"),
                                     QStringLiteral("/org/freedesktop/login1"),
                                     QStringLiteral("org.freedesktop.login1.Manager"),
                                     QStringLiteral("PrepareForSleep"), this, SLOT(prepareForSleep(bool)));
}

// The signal comes twice for a sleep, with true before it and false after it, so true is ignored;
// an empty onWake is skipped.
void LogindWakeSource::prepareForSleep(bool goingToSleep) {
    if (!goingToSleep && onWake)
        onWake();
}
