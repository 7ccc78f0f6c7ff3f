#include "platform/dbus/GnomeIdleSource.h"

#include <QMetaType>

std::unique_ptr<GnomeIdleSource> GnomeIdleSource::connect(const DBusBus& bus, const Timing& timing) {
    std::unique_ptr<GnomeIdleSource> source(new GnomeIdleSource(bus.connectionName(), timing));
    if (!source->probe())
        return nullptr;
    return source;
}

GnomeIdleSource::GnomeIdleSource(QString connectionName, const Timing& timing)
    : DBusIdleMonitor(std::move(connectionName),
                      {QStringLiteral("org.gnome.Mutter.IdleMonitor"),
                       QStringLiteral("/org/gnome/Mutter/IdleMonitor/Core"),
                       QStringLiteral("org.gnome.Mutter.IdleMonitor"), QStringLiteral("GetIdletime"),
                       QMetaType::ULongLong, "The desktop's idle monitor"},
                      timing) {}
