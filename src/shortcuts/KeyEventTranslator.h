#pragma once

#include "shortcuts/EventModifierFlags.h"
#include "shortcuts/Key.h"
#include "shortcuts/KeyCombo.h"

#include <QKeySequence>

#include <optional>

class QKeyEvent;

// Turns Qt's keys and modifiers into the keys and modifier flags of key
// combinations, with the same mapping the global hot keys use on X11:
// Ctrl is command, Super (Meta) is control, Alt is option, Shift is shift.
// A key goes by its position on the keyboard when the event carries an X
// keycode, else by the key Qt reports (shifted symbols count as their key).
class KeyEventTranslator {
public:
    static EventModifierFlags modifierFlags(Qt::KeyboardModifiers modifiers);
    // The modifiers held after the event: a modifier key's own flag is added
    // on its press and dropped on its release, whatever the platform reports.
    static EventModifierFlags modifierFlags(const QKeyEvent& event);

    static std::optional<Key> keyForQtKey(int qtKey);
    static std::optional<Key> key(const QKeyEvent& event);

    // The first combination of a menu item's shortcut; none for an empty
    // sequence or a key that names no `Key`.
    static std::optional<KeyCombo> keyCombo(const QKeySequence& sequence);
};
