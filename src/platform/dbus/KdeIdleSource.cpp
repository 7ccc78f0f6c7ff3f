#include "platform/dbus/KdeIdleSource.h"

#include "platform/core/Log.h"
#include "platform/core/NoInputIdleSource.h"

#include <QDBusConnection>
#include <QDBusMessage>

namespace {

constexpr int kTimeoutMilliseconds = 200;

} // namespace

std::unique_ptr<KdeIdleSource> KdeIdleSource::connect(const DBusBus& bus) {
    QString name = bus.connectionName();
    if (!QDBusConnection(name).isConnected())
        return nullptr;
    std::unique_ptr<KdeIdleSource> source(new KdeIdleSource(name));
    if (!source->query())
        return nullptr;
    return source;
}

uint64_t KdeIdleSource::idleTimeNanoseconds() {
    if (auto milliseconds = query()) {
        m_reportedFailure = false;
        return *milliseconds * 1000000ull;
    }
    if (!m_reportedFailure)
        logMessage("The desktop's screen saver service does not answer; input is no longer seen.");
    m_reportedFailure = true;
    return NoInputIdleSource::kIdleTimeNanoseconds;
}

std::optional<uint64_t> KdeIdleSource::query() const {
    QDBusMessage call = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.ScreenSaver"), QStringLiteral("/ScreenSaver"),
        QStringLiteral("org.freedesktop.ScreenSaver"), QStringLiteral("GetSessionIdleTime"));
    QDBusMessage reply = QDBusConnection(m_connectionName).call(call, QDBus::Block, kTimeoutMilliseconds);
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().size() != 1)
        return std::nullopt;
    QVariant value = reply.arguments().front();
    if (value.metaType().id() != QMetaType::UInt)
        return std::nullopt;
    return value.toUInt();
}
