#pragma once

#include "platform/core/IdleSource.h"
#include "platform/dbus/DBusBus.h"

#include <QString>

#include <memory>
#include <optional>

// The idle time of a KDE Plasma session: GetSessionIdleTime of
// org.freedesktop.ScreenSaver at /ScreenSaver.
class KdeIdleSource : public IdleSource {
public:
    // Null when the screen saver service does not answer on that bus.
    static std::unique_ptr<KdeIdleSource> connect(const DBusBus& bus = DBusBus::session());

    // A failed query answers "no input" (reported once).
    uint64_t idleTimeNanoseconds() override;

private:
    explicit KdeIdleSource(QString connectionName)
        : m_connectionName(std::move(connectionName)) {}
    std::optional<uint64_t> query() const;

    QString m_connectionName;
    bool m_reportedFailure{false};
};
