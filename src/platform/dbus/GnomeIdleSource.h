#pragma once

#include "platform/dbus/DBusIdleMonitor.h"

#include <memory>

// The idle time of a GNOME (Mutter) session: GetIdletime of
// org.gnome.Mutter.IdleMonitor at /org/gnome/Mutter/IdleMonitor/Core, asked
// without waiting (see DBusIdleMonitor).
class GnomeIdleSource : public DBusIdleMonitor {
public:
    // Null when the monitor is missing or broken on that bus.
    static std::unique_ptr<GnomeIdleSource> connect(const DBusBus& bus = DBusBus::session(),
                                                    const Timing& timing = {});

private:
    GnomeIdleSource(QString connectionName, const Timing& timing);
};
