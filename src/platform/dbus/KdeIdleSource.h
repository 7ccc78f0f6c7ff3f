#pragma once

#include "platform/dbus/DBusIdleMonitor.h"

#include <memory>

// The idle time of a KDE Plasma session: GetSessionIdleTime of
// org.freedesktop.ScreenSaver at /ScreenSaver, asked without waiting (see
// DBusIdleMonitor).
class KdeIdleSource : public DBusIdleMonitor {
public:
    // Null when the screen saver service is missing or broken on that bus.
    static std::unique_ptr<KdeIdleSource> connect(const DBusBus& bus = DBusBus::session(),
                                                  const Timing& timing = {});

private:
    KdeIdleSource(const DBusBus& bus, const Timing& timing);
};
