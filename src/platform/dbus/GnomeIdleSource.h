#pragma once

#include "platform/core/IdleSource.h"
#include "platform/dbus/DBusBus.h"

#include <QString>

#include <memory>
#include <optional>

// The idle time of a GNOME (Mutter) session: GetIdletime of
// org.gnome.Mutter.IdleMonitor at /org/gnome/Mutter/IdleMonitor/Core.
class GnomeIdleSource : public IdleSource {
public:
    // Null when the monitor does not answer on that bus.
    static std::unique_ptr<GnomeIdleSource> connect(const DBusBus& bus = DBusBus::session());

    // A failed query answers "no input" (reported once).
    uint64_t idleTimeNanoseconds() override;

private:
    explicit GnomeIdleSource(QString connectionName)
        : m_connectionName(std::move(connectionName)) {}
    std::optional<uint64_t> query() const;

    QString m_connectionName;
    bool m_reportedFailure{false};
};
