#pragma once

#include <cstdint>

// Window-manager stacking and placement hints (EWMH) that Qt's window flags
// don't express: showing a window on every virtual desktop, keeping it out of
// the taskbar and pager, and keeping it above other windows.
class EwmhStacking {
public:
    // Works before and after the window is mapped: the property for the next map,
    // a client message for a mapped window.
    static void setOnAllDesktops(uint32_t window, bool onAll);
    static void setAbove(uint32_t window, bool above);
    static void setSkipTaskbarAndPager(uint32_t window, bool skip);

    // Asks the manager to put the window just below (or above) the sibling;
    // with no sibling (0), at the bottom (or the top) of its layer.
    static void restack(uint32_t window, uint32_t sibling, bool below);
    // Whether a window manager manages the window now (it has set WM_STATE);
    // a window just mapped is not managed until the manager has taken it.
    static bool isManaged(uint32_t window);
};
