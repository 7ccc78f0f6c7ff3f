#include "platform/dbus/KdeIdleSource.h"

#include <QMetaType>

std::unique_ptr<KdeIdleSource> KdeIdleSource::connect(const DBusBus& bus, const Timing& timing) {
    std::unique_ptr<KdeIdleSource> source(new KdeIdleSource(bus.connectionName(), timing));
    if (!source->probe())
        return nullptr;
    return source;
}

KdeIdleSource::KdeIdleSource(QString connectionName, const Timing& timing)
    : DBusIdleMonitor(std::move(connectionName),
                      {QStringLiteral("org.freedesktop.ScreenSaver"), QStringLiteral("/ScreenSaver"),
                       QStringLiteral("org.freedesktop.ScreenSaver"), QStringLiteral("GetSessionIdleTime"),
                       QMetaType::UInt, "The desktop's screen saver service"},
                      timing) {}
