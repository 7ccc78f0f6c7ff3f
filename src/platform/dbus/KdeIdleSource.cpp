/*
 * Gives DBusIdleMonitor the service, path, interface, method and signature to ask for the idle
 * time with, and hands out a source only after its probe has succeeded, so callers get a working
 * one or null.
 */
#include "platform/dbus/KdeIdleSource.h"

std::unique_ptr<KdeIdleSource> KdeIdleSource::connect(const DBusBus& bus, const Timing& timing) {
    std::unique_ptr<KdeIdleSource> source(new KdeIdleSource(bus, timing));
    if (!source->probe())
        return nullptr;
    return source;
}

KdeIdleSource::KdeIdleSource(const DBusBus& bus, const Timing& timing)
    : DBusIdleMonitor(bus,
                      {QStringLiteral("org.freedesktop.ScreenSaver"), QStringLiteral("/ScreenSaver"),
                       QStringLiteral("org.freedesktop.ScreenSaver"), QStringLiteral("GetSessionIdleTime"),
                       "u", "The desktop's screen saver service"},
                      timing) {}
