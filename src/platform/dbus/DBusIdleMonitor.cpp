#include "platform/dbus/DBusIdleMonitor.h"

#include "platform/core/Log.h"
#include "platform/core/NoInputIdleSource.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusError>
#include <QDBusMessage>
#include <QDBusPendingCall>
#include <QDBusPendingCallWatcher>
#include <QObject>

#include <string>

namespace {

int milliseconds(std::chrono::milliseconds duration) {
    return int(duration.count());
}

} // namespace

DBusIdleMonitor::DBusIdleMonitor(QString connectionName, Method method, Timing timing)
    : m_connectionName(std::move(connectionName))
    , m_method(std::move(method))
    , m_timing(timing)
    , m_context(std::make_unique<QObject>())
    , m_lastSignOfLife(Clock::now()) {}

// The context goes first: its watchers and their connections end with it.
DBusIdleMonitor::~DBusIdleMonitor() = default;

bool DBusIdleMonitor::probe() {
    QDBusConnection connection(m_connectionName);
    if (!connection.isConnected() || !connection.interface())
        return false;
    // The bus itself answers this, not the desktop.
    if (!connection.interface()->isServiceRegistered(m_method.service).value())
        return false;
    QDBusMessage call =
        QDBusMessage::createMethodCall(m_method.service, m_method.path, m_method.interface, m_method.member);
    QDBusMessage reply = connection.call(call, QDBus::Block, milliseconds(m_timing.probeTimeout));
    if (reply.type() == QDBusMessage::ErrorMessage &&
        reply.errorName() == QDBusError::errorString(QDBusError::NoReply))
        return true;
    auto answer = millisecondsIn(reply);
    if (!answer)
        return false;
    answered(answer);
    return true;
}

uint64_t DBusIdleMonitor::idleTimeNanoseconds() {
    const Clock::time_point now = Clock::now();
    if (!m_waiting)
        ask();
    if (!m_reportedFailure && now - m_lastSignOfLife >= m_timing.lastingFailure) {
        m_reportedFailure = true;
        logMessage(std::string(m_method.description) +
                   " has stopped answering; input is not seen until it answers again.");
    }
    if (!m_lastAnswer)
        return NoInputIdleSource::kIdleTimeNanoseconds;
    if (m_answerIsFresh) {
        m_answerIsFresh = false;
        return m_lastAnswer->nanoseconds;
    }
    return m_lastAnswer->now(now);
}

void DBusIdleMonitor::ask() {
    QDBusMessage call =
        QDBusMessage::createMethodCall(m_method.service, m_method.path, m_method.interface, m_method.member);
    QDBusPendingCall pending =
        QDBusConnection(m_connectionName).asyncCall(call, milliseconds(m_timing.callTimeout));
    m_waiting = true;
    auto* watcher = new QDBusPendingCallWatcher(pending, m_context.get());
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, m_context.get(),
                     [this, watcher](QDBusPendingCallWatcher*) {
                         watcher->deleteLater();
                         m_waiting = false;
                         answered(millisecondsIn(watcher->reply()));
                     });
}

void DBusIdleMonitor::answered(std::optional<uint64_t> milliseconds) {
    // Errors and lost questions change nothing: the next read asks again.
    if (!milliseconds)
        return;
    m_lastSignOfLife = Clock::now();
    m_lastAnswer = IdleTimeAt{m_lastSignOfLife, *milliseconds * 1000000ull};
    m_answerIsFresh = true;
    if (m_reportedFailure) {
        m_reportedFailure = false;
        logMessage(std::string(m_method.description) + " answers again; input is seen again.");
    }
}

std::optional<uint64_t> DBusIdleMonitor::millisecondsIn(const QDBusMessage& reply) const {
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().size() != 1)
        return std::nullopt;
    const QVariant value = reply.arguments().front();
    if (value.metaType().id() != m_method.replyType)
        return std::nullopt;
    return value.toULongLong();
}
