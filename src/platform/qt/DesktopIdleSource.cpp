/*
 * Picks the source of idle time for a desktop session and wraps it together with its kind. choose
 * tries the candidates that suit the session in order and keeps the first that connects. When none
 * does, it falls back to a source without input, so the result is never null.
 */
#include "platform/qt/DesktopIdleSource.h"

#include "platform/core/Log.h"
#include "platform/core/NoInputIdleSource.h"
#include "platform/dbus/GnomeIdleSource.h"
#include "platform/dbus/KdeIdleSource.h"
#include "platform/x11/X11IdleSource.h"

#include <cstdlib>

namespace {

std::string environment(const char* name) {
    // getenv answers null for an unset variable, from which no std::string may be made; unset and
    // empty thus look the same to choose.
    const char* value = std::getenv(name);
    return value ? value : "";
}

} // namespace

DesktopIdleSource::Session DesktopIdleSource::Session::current() {
    return {environment("XDG_SESSION_TYPE"), environment("DISPLAY"), environment("WAYLAND_DISPLAY"), {}};
}

std::unique_ptr<DesktopIdleSource> DesktopIdleSource::choose(const Session& session) {
    // The constructor is private, so std::make_unique could not call it.
    auto make = [](Kind kind, std::unique_ptr<IdleSource> source) {
        return std::unique_ptr<DesktopIdleSource>(new DesktopIdleSource(kind, std::move(source)));
    };
    // Either sign is enough, and it outranks DISPLAY, which Wayland sessions often set for X
    // clients too. With "wayland-0" and ":0" both set, X11 is not tried, even when neither monitor
    // connects.
    bool wayland = session.sessionType == "wayland" || !session.waylandDisplay.empty();
    if (wayland) {
        // The X server of a Wayland session sees only the input of X clients,
        // so only the desktop's own monitor tells the truth there.
        DBusBus bus = session.sessionBusAddress.empty() ? DBusBus::session()
                                                        : DBusBus::atAddress(session.sessionBusAddress);
        if (auto gnome = GnomeIdleSource::connect(bus))
            return make(Kind::Gnome, std::move(gnome));
        if (auto kde = KdeIdleSource::connect(bus))
            return make(Kind::Kde, std::move(kde));
    } else if (!session.x11Display.empty()) {
        if (auto x11 = X11IdleSource::open(session.x11Display)) {
            x11->listenThroughEventLoop();
            return make(Kind::X11, std::move(x11));
        }
    }
    logMessage("The desktop offers no idle time; keyboard and mouse activity will not be seen.");
    return make(Kind::NoInput, std::make_unique<NoInputIdleSource>());
}

const char* DesktopIdleSource::describe(Kind kind) {
    switch (kind) {
    case Kind::X11:
        return "X11";
    case Kind::Gnome:
        return "GNOME idle monitor";
    case Kind::Kde:
        return "KDE screen saver";
    case Kind::NoInput:
        return "no input";
    }
    return "";
}
