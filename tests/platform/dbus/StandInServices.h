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
#include <chrono>
#include <memory>
#include <vector>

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

// org.gnome.Mutter.IdleMonitor with its watches, kept as Mutter keeps them:
// the idle time is the time since the last input, an idle watch fires each
// time the idle time reaches its interval, a user-active watch once at the
// next input, and goes. The test moves the idle time with reach() and input(),
// which must run on the monitor's thread.
class StandInWatchingMutterMonitor : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.gnome.Mutter.IdleMonitor")
public:
    using Clock = std::chrono::steady_clock;

    std::atomic<int> questions{0};
    std::atomic<int> userActiveWatchesAdded{0};
    // How long AddUserActiveWatch takes to answer, in milliseconds.
    std::atomic<int> activeWatchReplyDelay{0};

    // The time since the last input; on the monitor's thread.
    qulonglong idleMilliseconds() const {
        return qulonglong(
            std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - m_lastInput).count());
    }

    // The idle time reaches `milliseconds` now: the idle watches of that
    // interval or less that have not fired since the last input fire.
    void reach(qulonglong milliseconds) {
        m_lastInput = Clock::now() - std::chrono::milliseconds(milliseconds);
        for (IdleWatch& watch : m_idleWatches) {
            if (!watch.fired && watch.interval <= milliseconds) {
                watch.fired = true;
                Q_EMIT WatchFired(watch.id);
            }
        }
    }
    void input() {
        m_lastInput = Clock::now();
        for (IdleWatch& watch : m_idleWatches)
            watch.fired = false;
        const std::vector<uint> active = std::move(m_activeWatches);
        m_activeWatches.clear();
        for (uint id : active)
            Q_EMIT WatchFired(id);
    }

Q_SIGNALS:
    void WatchFired(uint id);

public Q_SLOTS:
    qulonglong GetIdletime() {
        ++questions;
        return idleMilliseconds();
    }
    uint AddIdleWatch(qulonglong interval) {
        m_idleWatches.push_back({++m_lastWatch, interval, false});
        return m_lastWatch;
    }
    uint AddUserActiveWatch() {
        ++userActiveWatchesAdded;
        m_activeWatches.push_back(++m_lastWatch);
        if (const int delay = activeWatchReplyDelay; delay > 0 && calledFromDBus()) {
            setDelayedReply(true);
            QTimer::singleShot(delay, this,
                               [request = message(), bus = connection(), id = m_lastWatch]() mutable {
                                   bus.send(request.createReply(QVariant::fromValue(id)));
                               });
        }
        return m_lastWatch;
    }
    void RemoveWatch(uint id) {
        std::erase_if(m_idleWatches, [id](const IdleWatch& watch) { return watch.id == id; });
        std::erase(m_activeWatches, id);
    }

private:
    struct IdleWatch {
        uint id;
        qulonglong interval;
        bool fired;
    };

    Clock::time_point m_lastInput{Clock::now()};
    uint m_lastWatch{0};
    std::vector<IdleWatch> m_idleWatches;
    std::vector<uint> m_activeWatches;
};

// org.freedesktop.ScreenSaver as KDE offers it.
class StandInKdeScreenSaver : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.ScreenSaver")
public:
    std::atomic<uint> idleMilliseconds{0};
    std::atomic<int> questions{0};

public Q_SLOTS:
    uint GetSessionIdleTime() {
        ++questions;
        return idleMilliseconds;
    }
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
        // Goes on its own thread as that thread finishes, as its relayed
        // signals must be emitted there.
        if (m_object)
            m_object.release()->deleteLater();
        m_thread.quit();
        m_thread.wait();
        QDBusConnection::disconnectFromBus(m_connectionName);
    }

    bool serve(QObject* object, const QString& service, const QString& path) {
        m_object.reset(object);
        m_path = path;
        // Registered before the move: exporting signals gives the object a
        // child, which moves with it.
        const bool registered = m_connection.registerObject(
            path, object, QDBusConnection::ExportAllSlots | QDBusConnection::ExportAllSignals);
        object->moveToThread(&m_thread);
        return registered && m_connection.registerService(service);
    }

    QDBusConnection& connection() { return m_connection; }

private:
    QThread m_thread;
    QDBusConnection m_connection;
    QString m_connectionName;
    QString m_path;
    std::unique_ptr<QObject> m_object;
};
