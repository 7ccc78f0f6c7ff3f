#pragma once

#include <cstdint>
#include <optional>
#include <vector>

// Activation of top-level windows through the window manager (EWMH): which
// window is active, and asking the manager to activate another one.
class EwmhActivation {
public:
    // True on an X11 session whose window manager announces _NET_ACTIVE_WINDOW.
    static bool isAvailable();

    // The window the manager reports as active; none when there is no X11
    // connection, no window manager or no active window.
    static std::optional<uint32_t> activeWindow();

    // Asks the manager to activate the window, with the server's current time
    // and as a pager would (a direct request of the user), so that
    // focus-stealing prevention does not hold the request back.
    static bool activate(uint32_t window);
    // The window of another program that was active when activate() was last
    // called, if that was at most `seconds` ago; none otherwise. Requests made
    // while this program's window was active already keep the window of the
    // request before them.
    static std::optional<uint32_t> windowActiveAtRequestWithin(double seconds);

    // The managed top-level windows, bottom to top (_NET_CLIENT_LIST_STACKING);
    // empty without a window manager that keeps the list.
    static std::vector<uint32_t> stackingOrder();

    // The process that owns the window (_NET_WM_PID), when it says.
    static std::optional<int64_t> processId(uint32_t window);
};
