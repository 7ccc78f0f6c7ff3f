#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

// A keyboard key of which shortcuts are made: its virtual key code (the stored
// code of a key combination), its glyph as the user sees it, and parsing of the
// names and glyphs that menu key equivalents use. The ordinal is the position in
// `Case`; the order is fixed (f1 … f20 are one range, 68 to 87), and it is not
// the order of the key codes. `return` and `delete` are spelt `returnKey` and
// `deleteKey`, the bare words being reserved.
class Key {
public:
    enum Case : uint8_t {
        // clang-format off
        a, b, c, d, e, f, g, h, i, j, k, l, m, n, o, p, q, r, s, t, u, v, w, x, y, z,
        zero, one, two, three, four, five, six, seven, eight, nine,
        period, quote, rightBracket, semicolon, slash, backslash, comma, equal, grave, leftBracket, minus,
        space, tab, returnKey,
        command, rightCommand, option, rightOption, control, rightControl, shift, rightShift, function, capsLock,
        pageUp, pageDown, home, end, upArrow, rightArrow, downArrow, leftArrow,
        f1, f2, f3, f4, f5, f6, f7, f8, f9, f10, f11, f12, f13, f14, f15, f16, f17, f18, f19, f20,
        keypad0, keypad1, keypad2, keypad3, keypad4, keypad5, keypad6, keypad7, keypad8, keypad9,
        keypadClear, keypadDecimal, keypadDivide, keypadEnter, keypadEquals, keypadMinus, keypadMultiply,
        keypadPlus,
        escape, deleteKey, forwardDelete, help, volumeUp, volumeDown, mute,
        // clang-format on
    };
    static constexpr int kCount = 113;

    constexpr Key(Case value)
        : m_case(value) {}

    // Every key, in ordinal order.
    static Key fromOrdinal(int ordinal);

    Case value() const { return m_case; }
    int ordinal() const { return m_case; }

    // The macOS virtual key code of the key (the kVK_ constant of its name).
    uint32_t carbonKeyCode() const;
    // The key whose code this is; none for a code no key has.
    static std::optional<Key> fromCarbonKeyCode(uint32_t code);

    // The glyph shown to the user ("A", "⌘", "\uF861F12" …); not unique per key.
    std::string description() const;
    // The key as this desktop shows it: the same glyph ("A", "←", "↩", "⌫"),
    // except that function keys read "F12" and modifier keys by the names of
    // the keys they are on ("Ctrl", "Alt", "Super", "Shift").
    std::string displayText() const;
    // The case's own name ("rightBracket", "return", "f13").
    std::string name() const;

    // The key that a name or glyph stands for, ignoring letter case; none when
    // nothing matches. Right-hand modifiers and most keypad keys go by name only.
    static std::optional<Key> fromString(const std::string& text);

    bool operator==(const Key&) const = default;

private:
    Case m_case;
};

template<>
struct std::hash<Key> {
    size_t operator()(const Key& key) const noexcept { return std::hash<int>()(key.ordinal()); }
};
