/*
 * Describes every key in one table row and answers all questions about keys from that table. A
 * key's ordinal is the index of its row, which gives its code, name and glyph directly. The
 * reverse lookups, from a code or from text, use hash maps built from the same table on first use
 * and kept afterwards. Text is folded both when the map is filled and when it is searched, so the
 * two sides always compare in the same form.
 */
#include "shortcuts/Key.h"

#include "platform/core/Log.h"

#include <QString>

#include <array>
#include <unordered_map>
#include <vector>

namespace {

// The glyph is only for display. A string that should also be read back as the key has to be
// listed among the aliases, even when it equals the glyph.
struct KeyRow {
    const char* name;
    uint32_t code;
    const char* glyph;
    // Strings other than the name that stand for the key.
    std::vector<const char*> aliases;
};

// U+FE0E asks for the text form of the arrow before it, which could otherwise be drawn as an
// emoji. As a macro it can be used both as a glyph and as an alias.
#define OSTREL_RETURN_GLYPH "\u21A9\uFE0E"

// Indexed by ordinal.
const std::array<KeyRow, Key::kCount>& rows() {
    // The rows must stand in the order of Key's cases, because a key's ordinal is used as the
    // index without a check against the name. Too many rows do not compile, but too few do, and
    // leave null names at the end that the text lookup would then read.
    static const std::array<KeyRow, Key::kCount> table{{
        {"a", 0x00, "A", {}},
        {"b", 0x0B, "B", {}},
        {"c", 0x08, "C", {}},
        {"d", 0x02, "D", {}},
        {"e", 0x0E, "E", {}},
        {"f", 0x03, "F", {}},
        {"g", 0x05, "G", {}},
        {"h", 0x04, "H", {}},
        {"i", 0x22, "I", {}},
        {"j", 0x26, "J", {}},
        {"k", 0x28, "K", {}},
        {"l", 0x25, "L", {}},
        {"m", 0x2E, "M", {}},
        {"n", 0x2D, "N", {}},
        {"o", 0x1F, "O", {}},
        {"p", 0x23, "P", {}},
        {"q", 0x0C, "Q", {}},
        {"r", 0x0F, "R", {}},
        {"s", 0x01, "S", {}},
        {"t", 0x11, "T", {}},
        {"u", 0x20, "U", {}},
        {"v", 0x09, "V", {}},
        {"w", 0x0D, "W", {}},
        {"x", 0x07, "X", {}},
        {"y", 0x10, "Y", {}},
        {"z", 0x06, "Z", {}},
        {"zero", 0x1D, "0", {"0"}},
        {"one", 0x12, "1", {"1"}},
        {"two", 0x13, "2", {"2"}},
        {"three", 0x14, "3", {"3"}},
        {"four", 0x15, "4", {"4"}},
        {"five", 0x17, "5", {"5"}},
        {"six", 0x16, "6", {"6"}},
        {"seven", 0x1A, "7", {"7"}},
        {"eight", 0x1C, "8", {"8"}},
        {"nine", 0x19, "9", {"9"}},
        {"period", 0x2F, ".", {"."}},
        {"quote", 0x27, "\"", {"\""}},
        {"rightBracket", 0x1E, "]", {"]"}},
        {"semicolon", 0x29, ";", {";"}},
        {"slash", 0x2C, "/", {"/"}},
        {"backslash", 0x2A, "\\", {"\\"}},
        {"comma", 0x2B, ",", {","}},
        {"equal", 0x18, "=", {"="}},
        {"grave", 0x32, "`", {"`", "\u02CB", "\uFF40"}},
        {"leftBracket", 0x21, "[", {"["}},
        {"minus", 0x1B, "-", {"-"}},
        {"space", 0x31, "\u2423", {" ", "\u2423"}},
        {"tab", 0x30, "\u21E5", {"\t", "\u21E5"}},
        {"return", 0x24, OSTREL_RETURN_GLYPH, {"\r", OSTREL_RETURN_GLYPH, "\u23CE", "\u2B90"}},
        {"command", 0x37, "\u2318", {"\u2318", "\uF8FF"}},
        {"rightCommand", 0x36, "\u2318", {}},
        {"option", 0x3A, "\u2325", {"\u2325"}},
        {"rightOption", 0x3D, "\u2325", {}},
        {"control", 0x3B, "\u2303", {"\u2303"}},
        {"rightControl", 0x3E, "\u2303", {}},
        {"shift", 0x38, "\u21E7", {"\u21E7"}},
        {"rightShift", 0x3C, "\u21E7", {}},
        {"function", 0x3F, "fn", {"fn"}},
        {"capsLock", 0x39, "\u21EA", {"\u21EA"}},
        {"pageUp", 0x74, "\u21DE", {"\u21DE"}},
        {"pageDown", 0x79, "\u21DF", {"\u21DF"}},
        {"home", 0x73, "\u2196", {"\u2196"}},
        {"end", 0x77, "\u2198", {"\u2198"}},
        {"upArrow", 0x7E, "\u2191", {"\u2191"}},
        {"rightArrow", 0x7C, "\u2192", {"\u2192"}},
        {"downArrow", 0x7D, "\u2193", {"\u2193"}},
        {"leftArrow", 0x7B, "\u2190", {"\u2190"}},
        {"f1", 0x7A, "\uF860F1", {"\uF860F1"}},
        {"f2", 0x78, "\uF860F2", {"\uF860F2"}},
        {"f3", 0x63, "\uF860F3", {"\uF860F3"}},
        {"f4", 0x76, "\uF860F4", {"\uF860F4"}},
        {"f5", 0x60, "\uF860F5", {"\uF860F5"}},
        {"f6", 0x61, "\uF860F6", {"\uF860F6"}},
        {"f7", 0x62, "\uF860F7", {"\uF860F7"}},
        {"f8", 0x64, "\uF860F8", {"\uF860F8"}},
        {"f9", 0x65, "\uF860F9", {"\uF860F9"}},
        {"f10", 0x6D, "\uF861F10", {"\uF861F10"}},
        {"f11", 0x67, "\uF861F11", {"\uF861F11"}},
        {"f12", 0x6F, "\uF861F12", {"\uF861F12"}},
        {"f13", 0x69, "\uF861F13", {"\uF861F13"}},
        {"f14", 0x6B, "\uF861F14", {"\uF861F14"}},
        {"f15", 0x71, "\uF861F15", {"\uF861F15"}},
        {"f16", 0x6A, "\uF861F16", {"\uF861F16"}},
        {"f17", 0x40, "\uF861F17", {"\uF861F17"}},
        {"f18", 0x4F, "\uF861F18", {"\uF861F18"}},
        {"f19", 0x50, "\uF861F19", {"\uF861F19"}},
        {"f20", 0x5A, "\uF861F20", {"\uF861F20"}},
        {"keypad0", 0x52, "0", {}},
        {"keypad1", 0x53, "1", {}},
        {"keypad2", 0x54, "2", {}},
        {"keypad3", 0x55, "3", {}},
        {"keypad4", 0x56, "4", {}},
        {"keypad5", 0x57, "5", {}},
        {"keypad6", 0x58, "6", {}},
        {"keypad7", 0x59, "7", {}},
        {"keypad8", 0x5B, "8", {}},
        {"keypad9", 0x5C, "9", {}},
        {"keypadClear", 0x47, "\u2327", {"\u2327"}},
        {"keypadDecimal", 0x41, ".", {}},
        {"keypadDivide", 0x4B, "/", {}},
        {"keypadEnter", 0x4C, OSTREL_RETURN_GLYPH, {}},
        {"keypadEquals", 0x51, "=", {}},
        {"keypadMinus", 0x4E, "-", {}},
        {"keypadMultiply", 0x43, "\U0001D5D1", {}},
        {"keypadPlus", 0x45, "+", {}},
        {"escape", 0x35, "\u238B", {"\u238B"}},
        {"delete", 0x33, "\u232B", {"\u232B"}},
        {"forwardDelete", 0x75, "\u2326", {"\u2326"}},
        {"help", 0x72, "?\u20DD", {"?\u20DD"}},
        {"volumeUp", 0x48, "\U0001F50A", {"\U0001F50A"}},
        {"volumeDown", 0x49, "\U0001F509", {"\U0001F509"}},
        {"mute", 0x4A, "\U0001F507", {"\U0001F507"}},
    }};
    return table;
}

// Lower-cased with full Unicode case mapping, in canonical composed form, so
// that comparing folded strings ignores letter case and canonical variants.
std::string folded(const std::string& text) {
    // For example, "PageUp" becomes "pageup", and the Greek question mark U+037E becomes ";". Form
    // C leaves compatibility variants alone, so the full-width grave accent U+FF40 does not turn
    // into "`" and needs its own alias. The lower-casing does not depend on the user's locale.
    return QString::fromUtf8(text).toLower().normalized(QString::NormalizationForm_C).toUtf8().toStdString();
}

} // namespace

Key Key::fromOrdinal(int ordinal) {
    // The other methods index the table with the ordinal unchecked, so a number from outside has
    // to be stopped here. Valid ordinals run from 0 to kCount - 1.
    if (ordinal < 0 || ordinal >= kCount)
        fatal("Key -> no key has the ordinal " + std::to_string(ordinal));
    return Key(static_cast<Case>(ordinal));
}

uint32_t Key::carbonKeyCode() const {
    return rows()[m_case].code;
}

// Codes name physical keys, so keys that look alike stay apart: 0x24 gives the return key and 0x4C
// keypadEnter, though both show the same glyph. A code without a row, such as 0x34, gives no key.
std::optional<Key> Key::fromCarbonKeyCode(uint32_t code) {
    static const auto byCode = [] {
        std::unordered_map<uint32_t, Case> map;
        // No two rows share a code, and a new row must keep it so: emplace ignores a key that is
        // already present, so the later row could not be found by its code.
        for (int ordinal = 0; ordinal < kCount; ++ordinal)
            map.emplace(rows()[ordinal].code, static_cast<Case>(ordinal));
        return map;
    }();
    auto found = byCode.find(code);
    if (found == byCode.end())
        return std::nullopt;
    return Key(found->second);
}

// Not a reversible form: keypad0 shows "0", which fromString reads as the key zero, and
// rightCommand shows the glyph that reads as command.
std::string Key::description() const {
    return rows()[m_case].glyph;
}

std::string Key::displayText() const {
    // Left and right keys share one name, and the names match those that
    // EventModifierFlags::displayText gives the same modifiers.
    switch (m_case) {
    case command:
    case rightCommand:
        return "Ctrl";
    case option:
    case rightOption:
        return "Alt";
    case control:
    case rightControl:
        return "Super";
    case shift:
    case rightShift:
        return "Shift";
    default:
        break;
    }
    // The glyphs of these keys begin with a private-use character that needs a suitable font, so
    // the text is built from the ordinal instead. This relies on f1 to f20 being consecutive
    // cases: f5 lies 4 after f1 and gives "F5".
    if (m_case >= f1 && m_case <= f20)
        return "F" + std::to_string(m_case - f1 + 1);
    return description();
}

// Unlike the glyph, the name is unique to its key, so fromString turns it back into the same key.
std::string Key::name() const {
    return rows()[m_case].name;
}

std::optional<Key> Key::fromString(const std::string& text) {
    static const auto byString = [] {
        std::unordered_map<std::string, Case> map;
        for (int ordinal = 0; ordinal < kCount; ++ordinal) {
            const KeyRow& row = rows()[ordinal];
            map.emplace(folded(row.name), static_cast<Case>(ordinal));
            // Aliases share the map with the names, and the first entry for a string wins. Keypad
            // digits list no aliases, which leaves "0" to the key zero; an alias added to two rows
            // would go to the earlier one.
            for (const char* alias : row.aliases)
                map.emplace(folded(alias), static_cast<Case>(ordinal));
        }
        return map;
    }();
    // Folded exactly as the map's keys were; without this, a name with a capital such as "pageUp"
    // would not be found.
    auto found = byString.find(folded(text));
    if (found == byString.end())
        return std::nullopt;
    return Key(found->second);
}
