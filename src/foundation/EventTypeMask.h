#pragma once

#include <cstdint>

class QEvent;

// The kinds of user events a local event monitor watches, one bit per kind.
struct EventTypeMask {
    enum Type : int {
        leftMouseDown = 1,
        leftMouseUp = 2,
        rightMouseDown = 3,
        rightMouseUp = 4,
        mouseMoved = 5,
        keyDown = 10,
        keyUp = 11,
        flagsChanged = 12,
        scrollWheel = 22,
        otherMouseDown = 25,
        otherMouseUp = 26,
    };

    uint64_t bits = 0;

    static EventTypeMask of(Type type) { return {uint64_t(1) << type}; }
    EventTypeMask operator|(EventTypeMask other) const { return {bits | other.bits}; }
    bool contains(Type type) const { return bits & (uint64_t(1) << type); }

    // The kind of a Qt event, or 0 when it is none of the user events above.
    // A key press or release of a modifier key is a change of the flags.
    static int typeOf(const QEvent* event);
};
