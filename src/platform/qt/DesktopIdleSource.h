#pragma once

#include "platform/core/IdleSource.h"
#include "platform/core/TickPath.h"

#include <memory>
#include <string>

// The idle source the desktop offers: the X server's in an X11 session, the
// GNOME or KDE idle monitor over D-Bus in a Wayland session, else "no input".
// The X server's reports come in through the program's event loop, if it has one.
class DesktopIdleSource : public IdleSource {
public:
    enum class Kind { X11, Gnome, Kde, NoInput };

    // What the choice looks at; current() reads the environment.
    struct Session {
        std::string sessionType;       // XDG_SESSION_TYPE
        std::string x11Display;        // DISPLAY
        std::string waylandDisplay;    // WAYLAND_DISPLAY
        std::string sessionBusAddress; // empty: the session bus
        static Session current();
    };

    static std::unique_ptr<DesktopIdleSource> choose(const Session& session = Session::current());

    Kind kind() const { return m_kind; }
    static const char* describe(Kind kind);

    OSTREL_TICK_PATH uint64_t idleTimeNanoseconds() override { return m_source->idleTimeNanoseconds(); }

private:
    DesktopIdleSource(Kind kind, std::unique_ptr<IdleSource> source)
        : m_kind(kind)
        , m_source(std::move(source)) {}

    Kind m_kind;
    std::unique_ptr<IdleSource> m_source;
};
