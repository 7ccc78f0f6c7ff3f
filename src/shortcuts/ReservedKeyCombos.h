#pragma once

#include "shortcuts/KeyCombo.h"

#include <functional>
#include <vector>

class QWidget;

// The key combinations a new global shortcut should not take: the desktop's
// own shortcuts, those of the application's main menu, and a fixed list of
// standard application shortcuts. Every list is worked out anew on each call.
//
// The desktop offers no common list of its reserved shortcuts on Linux (each
// desktop keeps its own, in its own form), so the system list is whatever
// `systemKeyCombosSource` answers, and empty when nothing is set. What stands
// for the rest of the system's list is the X server itself: a combination that
// the window manager or another program has grabbed is taken by the system.
class ReservedKeyCombos {
public:
    static std::vector<KeyCombo> systemKeyCombos();
    // In the system list, or held by another program: the hot-key service is
    // asked whether the combination could be registered (on X11 it is grabbed
    // and released at once).
    static bool isTakenBySystem(const KeyCombo& combo);
    // The main menu: `mainMenuSource` when set, else the first menu bar of the
    // application's top-level windows; empty when there is none.
    static std::vector<KeyCombo> mainMenuKeyCombos();
    // The combinations of a menu or menu bar's items in order, each item's own
    // before those of its submenu; duplicates stay.
    static std::vector<KeyCombo> keyCombos(const QWidget* menu);
    // The 46 standard combinations, from command-comma to shift-command-slash.
    static std::vector<KeyCombo> standardKeyCombos();

    static inline std::function<std::vector<KeyCombo>()> systemKeyCombosSource;
    static inline std::function<const QWidget*()> mainMenuSource;
};
