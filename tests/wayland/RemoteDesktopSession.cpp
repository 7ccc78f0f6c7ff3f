/*
 * Drives one remote-desktop session over D-Bus with blocking calls. start() creates the session,
 * reads its id, creates a screen cast bound to that id, asks it to record a monitor, subscribes to
 * the stream's signal and only then starts the session. It then processes Qt events until the
 * signal delivers the node number. The object paths gathered on the way address the later calls,
 * so movePointerBy() and tapKey() need a successful start() first.
 */
#include "wayland/RemoteDesktopSession.h"

#include <QCoreApplication>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusReply>
#include <QElapsedTimer>
#include <QThread>
#include <QVariantMap>
#include <atomic>

namespace {

const QString kRemoteDesktop = QStringLiteral("org.gnome.Mutter.RemoteDesktop");
const QString kScreenCast = QStringLiteral("org.gnome.Mutter.ScreenCast");

QString nextConnectionName() {
    // Qt hands back the existing connection when a name is in use, so each object needs its own:
    // the first gets remote-desktop-1, the next remote-desktop-2.
    static std::atomic<int> counter{0};
    return QStringLiteral("remote-desktop-%1").arg(++counter);
}

std::string describe(const QDBusMessage& reply) {
    return (reply.errorName() + ": " + reply.errorMessage()).toStdString();
}

} // namespace

RemoteDesktopSession::RemoteDesktopSession(const std::string& busAddress)
    : m_connectionName(nextConnectionName())
    , m_bus(QDBusConnection::connectToBus(QString::fromStdString(busAddress), m_connectionName)) {}

RemoteDesktopSession::~RemoteDesktopSession() {
    stop();
    // Qt closes a connection only when no QDBusConnection object refers to it, so m_bus lets go
    // before the name is removed.
    m_bus = QDBusConnection(QString());
    QDBusConnection::disconnectFromBus(m_connectionName);
}

std::string RemoteDesktopSession::start() {
    if (!m_bus.isConnected())
        return "no connection to the session bus";
    QDBusMessage reply = m_bus.call(
        QDBusMessage::createMethodCall(kRemoteDesktop, QStringLiteral("/org/gnome/Mutter/RemoteDesktop"),
                                       kRemoteDesktop, QStringLiteral("CreateSession")));
    if (reply.type() != QDBusMessage::ReplyMessage)
        return "RemoteDesktop.CreateSession: " + describe(reply);
    m_remoteSession = reply.arguments().value(0).value<QDBusObjectPath>().path();

    QDBusMessage idCall = QDBusMessage::createMethodCall(kRemoteDesktop, m_remoteSession,
                                                         QStringLiteral("org.freedesktop.DBus.Properties"),
                                                         QStringLiteral("Get"));
    idCall << kRemoteDesktop + QStringLiteral(".Session") << QStringLiteral("SessionId");
    reply = m_bus.call(idCall);
    if (reply.type() != QDBusMessage::ReplyMessage)
        return "RemoteDesktop session id: " + describe(reply);
    // Properties.Get wraps the value in a D-Bus variant, which is unwrapped before the string is
    // read.
    const QString sessionId = reply.arguments().value(0).value<QDBusVariant>().variant().toString();

    // The screen cast rides on the remote-desktop session: one start for both.
    QDBusMessage castCall =
        QDBusMessage::createMethodCall(kScreenCast, QStringLiteral("/org/gnome/Mutter/ScreenCast"),
                                       kScreenCast, QStringLiteral("CreateSession"));
    castCall << QVariantMap{{QStringLiteral("remote-desktop-session-id"), sessionId}};
    reply = m_bus.call(castCall);
    if (reply.type() != QDBusMessage::ReplyMessage)
        return "ScreenCast.CreateSession: " + describe(reply);
    m_castSession = reply.arguments().value(0).value<QDBusObjectPath>().path();

    // The primary monitor (an empty connector); the pointer is not drawn into the stream.
    QDBusMessage record =
        QDBusMessage::createMethodCall(kScreenCast, m_castSession, kScreenCast + QStringLiteral(".Session"),
                                       QStringLiteral("RecordMonitor"));
    // The explicit uint32_t sends the value as D-Bus type u; a plain 0 would go out as a signed i.
    record << QString() << QVariantMap{{QStringLiteral("cursor-mode"), QVariant::fromValue(uint32_t(0))}};
    reply = m_bus.call(record);
    if (reply.type() != QDBusMessage::ReplyMessage)
        return "ScreenCast.RecordMonitor: " + describe(reply);
    m_stream = reply.arguments().value(0).value<QDBusObjectPath>().path();
    // Subscribed before Start, because the signal may come as soon as the session runs and D-Bus
    // does not repeat it for a late listener.
    m_bus.connect(kScreenCast, m_stream, kScreenCast + QStringLiteral(".Stream"),
                  QStringLiteral("PipeWireStreamAdded"), this, SLOT(onPipeWireStreamAdded(uint)));

    reply = callSession(QStringLiteral("Start"));
    if (reply.type() != QDBusMessage::ReplyMessage)
        return "RemoteDesktop.Session.Start: " + describe(reply);
    // Set before the wait, so that stop() also ends a session whose stream was not announced in
    // time.
    m_started = true;

    QElapsedTimer timer;
    timer.start();
    // The slot runs only while this thread processes events, so sleeping alone would not bring the
    // node. The test is whether m_node holds a value, not whether it is nonzero.
    while (!m_node && timer.elapsed() < 10000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(10);
    }
    if (!m_node)
        return "the screen cast announced no PipeWire stream";
    return {};
}

// Clearing m_started keeps a second call, such as the destructor's, from sending Stop again.
// m_node keeps its last value.
void RemoteDesktopSession::stop() {
    if (m_started && m_bus.isConnected())
        callSession(QStringLiteral("Stop"));
    m_started = false;
}

void RemoteDesktopSession::onPipeWireStreamAdded(uint node) {
    m_node = node;
}

QDBusMessage RemoteDesktopSession::callSession(const QString& method, const QList<QVariant>& arguments) {
    QDBusMessage call = QDBusMessage::createMethodCall(kRemoteDesktop, m_remoteSession,
                                                       kRemoteDesktop + QStringLiteral(".Session"), method);
    call.setArguments(arguments);
    return m_bus.call(call);
}

void RemoteDesktopSession::movePointerBy(double dx, double dy) {
    callSession(QStringLiteral("NotifyPointerMotionRelative"), {dx, dy});
}

void RemoteDesktopSession::tapKey(uint32_t keysym) {
    // The call waits for its reply, so the release is not sent until the press has been answered.
    callSession(QStringLiteral("NotifyKeyboardKeysym"), {QVariant::fromValue(keysym), true});
    callSession(QStringLiteral("NotifyKeyboardKeysym"), {QVariant::fromValue(keysym), false});
}
