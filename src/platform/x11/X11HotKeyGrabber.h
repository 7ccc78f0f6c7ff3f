#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

// Global hot keys on the X server: a passive grab of the key on every root
// window, for each combination of the lock modifiers (Caps Lock, Num Lock,
// Scroll Lock) so a hot key works whatever locks are on. Grabs and events use
// the application's own X connection; events are picked out of its event
// stream by a native event filter, on the main thread.
//
// Combinations come in the stored form: a Carbon key code, mapped by position
// to the X keycode of the same key on a PC keyboard, and a Carbon modifier mask
// mapped as on macOS keyboards under Qt: command → Ctrl, control → Super,
// option → Alt, shift → Shift.
class X11HotKeyGrabber {
public:
    enum class Result {
        Grabbed,
        // Another client holds the combination (BadAccess), or this one does already.
        Refused,
        // The key has no X keycode.
        NoSuchKey,
        // Not running on an X server.
        NoServer,
    };

    static X11HotKeyGrabber& shared();
    ~X11HotKeyGrabber();

    // True when the application runs on Qt's X11 platform.
    bool isAvailable();

    // Grabs the combination under `token` (a value of the caller's, unique per grab).
    Result grab(uint32_t carbonKeyCode, uint32_t carbonModifiers, uint64_t token);
    // Releases the grabs of `token`; nothing when it holds none.
    void ungrab(uint64_t token);

    // Each press (true) and the following release (false) of a grabbed combination.
    std::function<void(uint64_t token, bool pressed)> onKeyEvent;

    // The X keycode at the Carbon key code's position (evdev numbering + 8); none
    // for codes without a key and keys a PC keyboard lacks (fn).
    static std::optional<uint8_t> keycodeForCarbonKeyCode(uint32_t carbonKeyCode);

    struct Private;

private:
    X11HotKeyGrabber();

    std::unique_ptr<Private> d;
};
