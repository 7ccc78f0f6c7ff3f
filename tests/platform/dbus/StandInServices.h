#pragma once

#include <QDBusConnection>
#include <QDBusContext>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QObject>
#include <QThread>
#include <QTimer>
#include <QVariant>

#include <atomic>
#include <memory>

// org.gnome.Mutter.IdleMonitor as the tests need it: GetIdletime answers the set value.
class StandInMutterMonitor : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.gnome.Mutter.IdleMonitor")
public:
    std::atomic<qulonglong> idleMilliseconds{0};

public Q_SLOTS:
    qulonglong GetIdletime() { return idleMilliseconds; }
};

// org.gnome.Mutter.IdleMonitor of a busy or hung desktop: answers at once,
// after a delay (with the idle time at the moment it answers) or never.
class StandInSlowMutterMonitor : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.gnome.Mutter.IdleMonitor")
public:
    static constexpr int kNever = -1;

    std::atomic<qulonglong> idleMilliseconds{0};
    std::atomic<int> delayMilliseconds{0};
    std::atomic<int> questions{0};

public Q_SLOTS:
    qulonglong GetIdletime() {
        ++questions;
        const int delay = delayMilliseconds;
        if (delay == 0)
            return idleMilliseconds;
        setDelayedReply(true);
        if (delay != kNever) {
            QTimer::singleShot(delay, this, [this, request = message(), bus = connection()]() mutable {
                bus.send(request.createReply(QVariant::fromValue(qulonglong(idleMilliseconds))));
            });
        }
        return 0;
    }
};

// org.freedesktop.ScreenSaver as KDE offers it.
class StandInKdeScreenSaver : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.ScreenSaver")
public:
    std::atomic<uint> idleMilliseconds{0};

public Q_SLOTS:
    uint GetSessionIdleTime() { return idleMilliseconds; }
};

// A monitor that answers the wrong type, as a broken desktop service might.
class StandInBrokenMonitor : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.gnome.Mutter.IdleMonitor")
public Q_SLOTS:
    QString GetIdletime() { return QStringLiteral("soon"); }
};

// org.freedesktop.portal.Settings of an older portal: only Read, which wraps
// the value in two variants.
class StandInSettingsPortal : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.Settings")
public:
    std::atomic<uint> colorScheme{0};

public Q_SLOTS:
    QDBusVariant Read(const QString& space, const QString& key) {
        if (space != "org.freedesktop.appearance" || key != "color-scheme")
            return QDBusVariant(QVariant::fromValue(QDBusVariant(QString())));
        return QDBusVariant(QVariant::fromValue(QDBusVariant(uint(colorScheme))));
    }
};

// A newer portal with ReadOne, which wraps the value once.
class StandInSettingsPortalWithReadOne : public StandInSettingsPortal {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.Settings")
public Q_SLOTS:
    QDBusVariant ReadOne(const QString&, const QString&) { return QDBusVariant(uint(colorScheme)); }
};

// Runs a stand-in service on its own thread and bus connection, so the code
// under test can make blocking calls from the main thread. The host owns the
// object it serves.
class StandInHost {
public:
    StandInHost(const QString& address, const QString& connectionName)
        : m_connection(QDBusConnection::connectToBus(address, connectionName))
        , m_connectionName(connectionName) {
        m_thread.start();
    }
    ~StandInHost() {
        m_connection.unregisterObject(m_path);
        m_thread.quit();
        m_thread.wait();
        m_object.reset();
        QDBusConnection::disconnectFromBus(m_connectionName);
    }

    bool serve(QObject* object, const QString& service, const QString& path) {
        m_object.reset(object);
        object->moveToThread(&m_thread);
        m_path = path;
        return m_connection.registerService(service) &&
               m_connection.registerObject(path, object, QDBusConnection::ExportAllSlots);
    }

    QDBusConnection& connection() { return m_connection; }

private:
    QThread m_thread;
    QDBusConnection m_connection;
    QString m_connectionName;
    QString m_path;
    std::unique_ptr<QObject> m_object;
};
