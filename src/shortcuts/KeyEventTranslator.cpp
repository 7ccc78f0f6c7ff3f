/*
 * Translates Qt key events and key sequences into the keys and modifier flags that combinations
 * are made of. A key event takes one of two routes: by keyboard position when it carries a keycode
 * on X11, otherwise by Qt key through a fixed table. Sequences carry no keycode and go by Qt key.
 * Both kinds of input share one modifier mapping, and nothing is remembered between calls, so the
 * order of calls does not matter.
 */
#include "shortcuts/KeyEventTranslator.h"

#include "platform/x11/X11HotKeyGrabber.h"

#include <QGuiApplication>
#include <QKeyEvent>

#include <unordered_map>

namespace {

// Gives the flag that a modifier key itself stands for, and NoModifier for other keys; the event
// overload of modifierFlags uses that answer to decide whether the reported modifiers need
// correcting.
Qt::KeyboardModifier modifierOfKey(int qtKey) {
    switch (qtKey) {
    case Qt::Key_Shift:
        return Qt::ShiftModifier;
    case Qt::Key_Control:
        return Qt::ControlModifier;
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
        return Qt::AltModifier;
    case Qt::Key_Meta:
    case Qt::Key_Super_L:
    case Qt::Key_Super_R:
        return Qt::MetaModifier;
    default:
        return Qt::NoModifier;
    }
}

// Letters and F1 to F20 are absent because keyForQtKey computes them. Shifted symbols are paired
// with their key as on a US keyboard: both Key_1 and Key_Exclam give Key::one. The table is built
// on the first call and shared afterwards.
const std::unordered_map<int, Key::Case>& qtKeys() {
    static const std::unordered_map<int, Key::Case> table{
        {Qt::Key_0, Key::zero},
        {Qt::Key_1, Key::one},
        {Qt::Key_2, Key::two},
        {Qt::Key_3, Key::three},
        {Qt::Key_4, Key::four},
        {Qt::Key_5, Key::five},
        {Qt::Key_6, Key::six},
        {Qt::Key_7, Key::seven},
        {Qt::Key_8, Key::eight},
        {Qt::Key_9, Key::nine},
        {Qt::Key_ParenRight, Key::zero},
        {Qt::Key_Exclam, Key::one},
        {Qt::Key_At, Key::two},
        {Qt::Key_NumberSign, Key::three},
        {Qt::Key_Dollar, Key::four},
        {Qt::Key_Percent, Key::five},
        {Qt::Key_AsciiCircum, Key::six},
        {Qt::Key_Ampersand, Key::seven},
        {Qt::Key_Asterisk, Key::eight},
        {Qt::Key_ParenLeft, Key::nine},
        {Qt::Key_Period, Key::period},
        {Qt::Key_Greater, Key::period},
        {Qt::Key_Apostrophe, Key::quote},
        {Qt::Key_QuoteDbl, Key::quote},
        {Qt::Key_BracketRight, Key::rightBracket},
        {Qt::Key_BraceRight, Key::rightBracket},
        {Qt::Key_Semicolon, Key::semicolon},
        {Qt::Key_Colon, Key::semicolon},
        {Qt::Key_Slash, Key::slash},
        {Qt::Key_Question, Key::slash},
        {Qt::Key_Backslash, Key::backslash},
        {Qt::Key_Bar, Key::backslash},
        {Qt::Key_Comma, Key::comma},
        {Qt::Key_Less, Key::comma},
        {Qt::Key_Equal, Key::equal},
        {Qt::Key_Plus, Key::equal},
        {Qt::Key_QuoteLeft, Key::grave},
        {Qt::Key_AsciiTilde, Key::grave},
        {Qt::Key_BracketLeft, Key::leftBracket},
        {Qt::Key_BraceLeft, Key::leftBracket},
        {Qt::Key_Minus, Key::minus},
        {Qt::Key_Underscore, Key::minus},
        {Qt::Key_Space, Key::space},
        {Qt::Key_Tab, Key::tab},
        {Qt::Key_Backtab, Key::tab},
        {Qt::Key_Return, Key::returnKey},
        {Qt::Key_Enter, Key::keypadEnter},
        {Qt::Key_PageUp, Key::pageUp},
        {Qt::Key_PageDown, Key::pageDown},
        {Qt::Key_Home, Key::home},
        {Qt::Key_End, Key::end},
        {Qt::Key_Up, Key::upArrow},
        {Qt::Key_Right, Key::rightArrow},
        {Qt::Key_Down, Key::downArrow},
        {Qt::Key_Left, Key::leftArrow},
        {Qt::Key_Escape, Key::escape},
        {Qt::Key_Backspace, Key::deleteKey},
        {Qt::Key_Delete, Key::forwardDelete},
        {Qt::Key_Help, Key::help},
        {Qt::Key_Insert, Key::help},
        {Qt::Key_VolumeUp, Key::volumeUp},
        {Qt::Key_VolumeDown, Key::volumeDown},
        {Qt::Key_VolumeMute, Key::mute},
        {Qt::Key_Clear, Key::keypadClear},
    };
    return table;
}

// The key at an X keycode, by the hot keys' own position table.
std::optional<Key> keyAtXKeycode(quint32 keycode) {
    // Runs the grabber's key-to-keycode mapping backwards by trying each key in turn. If two keys
    // had the same keycode, the one with the lower ordinal would win; a keycode that matches no
    // key gives none.
    for (int ordinal = 0; ordinal < Key::kCount; ++ordinal) {
        const Key key = Key::fromOrdinal(ordinal);
        if (X11HotKeyGrabber::keycodeForCarbonKeyCode(key.carbonKeyCode()) == keycode)
            return key;
    }
    return std::nullopt;
}

} // namespace

EventModifierFlags KeyEventTranslator::modifierFlags(Qt::KeyboardModifiers modifiers) {
    uint64_t flags = 0;
    if (modifiers & Qt::ShiftModifier)
        flags |= EventModifierFlags::kShift;
    // The names cross over here and in the next test: Qt's ControlModifier becomes kCommand, while
    // MetaModifier becomes kControl. Ctrl+Alt therefore yields kCommand | kOption. Qt modifiers
    // not tested in this function are dropped.
    if (modifiers & Qt::ControlModifier)
        flags |= EventModifierFlags::kCommand;
    if (modifiers & Qt::MetaModifier)
        flags |= EventModifierFlags::kControl;
    if (modifiers & Qt::AltModifier)
        flags |= EventModifierFlags::kOption;
    if (modifiers & Qt::KeypadModifier)
        flags |= EventModifierFlags::kNumericPad;
    return EventModifierFlags(flags);
}

EventModifierFlags KeyEventTranslator::modifierFlags(const QKeyEvent& event) {
    Qt::KeyboardModifiers modifiers = event.modifiers();
    // The reported modifiers may describe the moment before the event, so the key's own flag is
    // forced. A Shift press reported with no modifiers yields kShift; a Shift release reported as
    // Ctrl+Shift yields kCommand alone. Event types other than KeyPress take the removing branch.
    if (const Qt::KeyboardModifier own = modifierOfKey(event.key()); own != Qt::NoModifier) {
        if (event.type() == QEvent::KeyPress)
            modifiers |= own;
        else
            modifiers &= ~Qt::KeyboardModifiers(own);
    }
    return modifierFlags(modifiers);
}

std::optional<Key> KeyEventTranslator::keyForQtKey(int qtKey) {
    // Relies on the ordinals of Key running from a to z without gaps, as Qt's codes do: Key_C is
    // two past Key_A and becomes the ordinal Key::a + 2. The F-key range below needs the same,
    // with F5 becoming Key::f1 + 4.
    if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z)
        return Key::fromOrdinal(Key::a + (qtKey - Qt::Key_A));
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F20)
        return Key::fromOrdinal(Key::f1 + (qtKey - Qt::Key_F1));
    const auto& table = qtKeys();
    if (auto found = table.find(qtKey); found != table.end())
        return Key(found->second);
    return std::nullopt;
}

std::optional<Key> KeyEventTranslator::key(const QKeyEvent& event) {
    // The native scan code is an X keycode only on the xcb platform, so other platforms go by Qt
    // key, as do events with no scan code. Once this route is taken its answer is final: a keycode
    // without a key gives none, with no second try by Qt key.
    if (event.nativeScanCode() != 0 && QGuiApplication::platformName() == QLatin1String("xcb"))
        return keyAtXKeycode(event.nativeScanCode());
    return keyForQtKey(event.key());
}

std::optional<KeyCombo> KeyEventTranslator::keyCombo(const QKeySequence& sequence) {
    if (sequence.isEmpty())
        return std::nullopt;
    // Later chords are ignored, so "Ctrl+K, Ctrl+D" yields command and K.
    const QKeyCombination combination = sequence[0];
    const auto key = keyForQtKey(combination.key());
    if (!key)
        return std::nullopt;
    return KeyCombo(*key, modifierFlags(combination.keyboardModifiers()));
}
