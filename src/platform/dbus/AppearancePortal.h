#pragma once

#include "platform/dbus/DBusBus.h"

#include <QObject>

#include <functional>
#include <optional>

class QDBusMessage;
Q_MOC_INCLUDE(<QDBusMessage>)

// The desktop's colour-scheme preference from the settings portal
// (org.freedesktop.appearance color-scheme: 1 dark, 2 light, 0 none).
class AppearancePortal : public QObject {
    Q_OBJECT
public:
    explicit AppearancePortal(const DBusBus& bus = DBusBus::session(), QObject* parent = nullptr);

    // True for dark, false for light; nullopt when the portal is missing or
    // the desktop states no preference.
    std::optional<bool> prefersDark() const;

    // Called when the portal announces a new colour scheme (only from the
    // owner of org.freedesktop.portal.Desktop).
    std::function<void()> onChange;

private Q_SLOTS:
    void settingChanged(const QDBusMessage& message);

private:
    QString m_connectionName;
};
