/*
 * Reads the desktop's colour-scheme preference with a blocking D-Bus call and turns the portal's
 * change signal into a plain callback. Both go through the connection named at construction. The
 * callback does not carry the new value, so a listener calls prefersDark again to learn it.
 */
#include "platform/dbus/AppearancePortal.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>

namespace {

const QString kService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString kPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString kInterface = QStringLiteral("org.freedesktop.portal.Settings");
const QString kNamespace = QStringLiteral("org.freedesktop.appearance");
const QString kKey = QStringLiteral("color-scheme");
constexpr int kTimeoutMilliseconds = 500;

// Read answers the value wrapped twice in a variant, ReadOne once.
QVariant unwrap(QVariant value) {
    // Read's doubly wrapped 1 takes two passes. Nesting deeper than four layers comes back still
    // wrapped, and fromScheme then takes it as no preference.
    for (int depth = 0; depth < 4 && value.canConvert<QDBusVariant>(); ++depth)
        value = value.value<QDBusVariant>().variant();
    return value;
}

std::optional<bool> fromScheme(const QVariant& value) {
    // Checked before toUInt, which would also convert a string such as "1".
    if (value.metaType().id() != QMetaType::UInt)
        return std::nullopt;
    switch (value.toUInt()) {
    case 1:
        return true;
    case 2:
        return false;
    default:
        return std::nullopt;
    }
}

} // namespace

AppearancePortal::AppearancePortal(const DBusBus& bus, QObject* parent)
    : QObject(parent)
    , m_connectionName(bus.connectionName()) {
    QDBusConnection connection(m_connectionName);
    if (connection.isConnected()) {
        connection.connect(kService, kPath, kInterface, QStringLiteral("SettingChanged"), this,
                           SLOT(settingChanged(QDBusMessage)));
    }
}

std::optional<bool> AppearancePortal::prefersDark() const {
    QDBusConnection connection(m_connectionName);
    if (!connection.isConnected())
        return std::nullopt;
    // A call can block the caller for up to 500 ms. A timeout is not UnknownMethod, so it ends the
    // loop without a second wait for Read.
    for (const char* method : {"ReadOne", "Read"}) {
        QDBusMessage call =
            QDBusMessage::createMethodCall(kService, kPath, kInterface, QString::fromLatin1(method));
        call << kNamespace << kKey;
        QDBusMessage reply = connection.call(call, QDBus::Block, kTimeoutMilliseconds);
        if (reply.type() == QDBusMessage::ReplyMessage && reply.arguments().size() == 1)
            return fromScheme(unwrap(reply.arguments().front()));
        // Older portals know only Read; anything else means no portal.
        if (reply.errorName() != QStringLiteral("org.freedesktop.DBus.Error.UnknownMethod"))
            return std::nullopt;
    }
    return std::nullopt;
}

void AppearancePortal::settingChanged(const QDBusMessage& message) {
    const QList<QVariant> arguments = message.arguments();
    // The signal reports changes to other settings as well, so it is narrowed to the colour scheme
    // here. Its three arguments are namespace, key and new value.
    if (arguments.size() != 3 || arguments[0].toString() != kNamespace || arguments[1].toString() != kKey)
        return;
    if (onChange)
        onChange();
}
