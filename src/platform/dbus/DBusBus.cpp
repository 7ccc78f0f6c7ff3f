#include "platform/dbus/DBusBus.h"

#include <QDBusConnection>

QString DBusBus::connectionName() const {
    switch (m_kind) {
    case Kind::Session:
        return QDBusConnection::sessionBus().name();
    case Kind::System:
        return QDBusConnection::systemBus().name();
    case Kind::Address: {
        QString address = QString::fromStdString(m_address);
        QString name = QStringLiteral("ostrel-bus:") + address;
        // connectToBus answers the existing connection when the name is already in use.
        return QDBusConnection::connectToBus(address, name).name();
    }
    }
    return {};
}
