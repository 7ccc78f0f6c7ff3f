#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

// Global hot keys on the X server: a passive grab of the key on every root
// window, for each combination of the lock modifiers (Caps Lock, Num Lock,
// Scroll Lock) so a hot key works whatever locks are on.
//
// The grabs live on an X connection of their own, to the server the Qt
// application runs on, read on the main thread whenever it has events. On that
// connection the server's key auto-repeat is detectable (XKB): a held key gives
// one press, however long it is held, and one release; Qt's own connection and
// its key events are left as they are. Where the server cannot make repeats
// detectable, a press with the timestamp of the release just before it is taken
// as a repeat.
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

    // True when the application runs on Qt's X11 platform and the grab
    // connection could be opened.
    bool isAvailable();

    // Grabs the combination under `token` (a value of the caller's, unique per grab).
    Result grab(uint32_t carbonKeyCode, uint32_t carbonModifiers, uint64_t token);
    // Releases the grabs of `token`; nothing when it holds none.
    void ungrab(uint64_t token);

    // Whether the combination could be grabbed now: the grabs are tried and
    // released again at once. A combination that one of this program's own
    // grabs holds answers Grabbed; Refused means another client holds it (in at
    // least one lock variant).
    Result probe(uint32_t carbonKeyCode, uint32_t carbonModifiers);

    // Whether the server makes key repeats detectable on the grab connection.
    bool hasDetectableAutoRepeat();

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
