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

    // Asks the manager to put the window just below (or above) the sibling.
    static void restack(uint32_t window, uint32_t sibling, bool below);
};
