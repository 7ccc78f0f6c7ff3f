#pragma once

#include "platform/core/IdleSource.h"

#include <memory>
#include <string>

struct xcb_connection_t;

// The X server's idle time (MIT-SCREEN-SAVER): one request per read on a
// connection of its own that stays open.
class X11IdleSource : public IdleSource {
public:
    // Connects to `displayName` (empty: $DISPLAY). Null when no server answers
    // or it lacks the extension.
    static std::unique_ptr<X11IdleSource> open(const std::string& displayName = "");
    ~X11IdleSource() override;

    // After the server went away this answers "no input" (reported once).
    uint64_t idleTimeNanoseconds() override;

private:
    X11IdleSource(xcb_connection_t* connection, uint32_t root);

    xcb_connection_t* m_connection{nullptr};
    uint32_t m_root{0};
    bool m_reportedFailure{false};
};
