#include "platform/dbus/GnomeIdleSource.h"

#include "platform/core/Log.h"
#include "platform/core/NoInputIdleSource.h"

#include <QDBusConnection>
#include <QDBusMessage>

namespace {

// A tick must not wait long for the desktop; an answer comes in microseconds.
constexpr int kTimeoutMilliseconds = 200;

} // namespace

std::unique_ptr<GnomeIdleSource> GnomeIdleSource::connect(const DBusBus& bus) {
    QString name = bus.connectionName();
    if (!QDBusConnection(name).isConnected())
        return nullptr;
    std::unique_ptr<GnomeIdleSource> source(new GnomeIdleSource(name));
    if (!source->query())
        return nullptr;
    return source;
}

uint64_t GnomeIdleSource::idleTimeNanoseconds() {
    if (auto milliseconds = query()) {
        m_reportedFailure = false;
        return *milliseconds * 1000000ull;
    }
    if (!m_reportedFailure)
        logMessage("The desktop's idle monitor does not answer; input is no longer seen.");
    m_reportedFailure = true;
    return NoInputIdleSource::kIdleTimeNanoseconds;
}

std::optional<uint64_t> GnomeIdleSource::query() const {
    QDBusMessage call = QDBusMessage::createMethodCall(
        QStringLiteral("org.gnome.Mutter.IdleMonitor"), QStringLiteral("/org/gnome/Mutter/IdleMonitor/Core"),
        QStringLiteral("org.gnome.Mutter.IdleMonitor"), QStringLiteral("GetIdletime"));
    QDBusMessage reply = QDBusConnection(m_connectionName).call(call, QDBus::Block, kTimeoutMilliseconds);
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().size() != 1)
        return std::nullopt;
    QVariant value = reply.arguments().front();
    if (value.metaType().id() != QMetaType::ULongLong)
        return std::nullopt;
    return value.toULongLong();
}
