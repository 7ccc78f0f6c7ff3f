/*
 * Checks the key type against a hand-written table of ordinals, virtual key codes and glyphs, in
 * both directions. Three of the tests walk that table: one compares each property, one proves that
 * codes map back to exactly one key, and one feeds glyphs and names to the parser. Glyphs can't
 * simply be inverted, because several keys share one, so the last test lists the keys whose glyph
 * leads elsewhere. A separate list covers aliases and texts that must not parse.
 */
#include "shortcuts/Key.h"

#include <QList>
#include <QString>
#include <gtest/gtest.h>

#include <map>

#include <set>

namespace {

// One expected row. The ordinal is the key's position in the enumeration, counted from 0, while
// the code follows the keyboard's own numbering and has no relation to it: B has ordinal 1 but
// code 0x0B. Glyphs need not be unique across rows.
struct KeyRowCase {
    Key key;
    int ordinal;
    uint32_t code;
    const char* glyph;
};

// The full table: ordinal, virtual key code and glyph of every key.
const KeyRowCase kTable[] = {
    {Key::a, 0, 0x00, "A"},
    {Key::b, 1, 0x0B, "B"},
    {Key::c, 2, 0x08, "C"},
    {Key::d, 3, 0x02, "D"},
    {Key::e, 4, 0x0E, "E"},
    {Key::f, 5, 0x03, "F"},
    {Key::g, 6, 0x05, "G"},
    {Key::h, 7, 0x04, "H"},
    {Key::i, 8, 0x22, "I"},
    {Key::j, 9, 0x26, "J"},
    {Key::k, 10, 0x28, "K"},
    {Key::l, 11, 0x25, "L"},
    {Key::m, 12, 0x2E, "M"},
    {Key::n, 13, 0x2D, "N"},
    {Key::o, 14, 0x1F, "O"},
    {Key::p, 15, 0x23, "P"},
    {Key::q, 16, 0x0C, "Q"},
    {Key::r, 17, 0x0F, "R"},
    {Key::s, 18, 0x01, "S"},
    {Key::t, 19, 0x11, "T"},
    {Key::u, 20, 0x20, "U"},
    {Key::v, 21, 0x09, "V"},
    {Key::w, 22, 0x0D, "W"},
    {Key::x, 23, 0x07, "X"},
    {Key::y, 24, 0x10, "Y"},
    {Key::z, 25, 0x06, "Z"},
    {Key::zero, 26, 0x1D, "0"},
    {Key::one, 27, 0x12, "1"},
    {Key::two, 28, 0x13, "2"},
    {Key::three, 29, 0x14, "3"},
    {Key::four, 30, 0x15, "4"},
    {Key::five, 31, 0x17, "5"},
    {Key::six, 32, 0x16, "6"},
    {Key::seven, 33, 0x1A, "7"},
    {Key::eight, 34, 0x1C, "8"},
    {Key::nine, 35, 0x19, "9"},
    {Key::period, 36, 0x2F, "."},
    {Key::quote, 37, 0x27, "\""},
    {Key::rightBracket, 38, 0x1E, "]"},
    {Key::semicolon, 39, 0x29, ";"},
    {Key::slash, 40, 0x2C, "/"},
    {Key::backslash, 41, 0x2A, "\\"},
    {Key::comma, 42, 0x2B, ","},
    {Key::equal, 43, 0x18, "="},
    {Key::grave, 44, 0x32, "`"},
    {Key::leftBracket, 45, 0x21, "["},
    {Key::minus, 46, 0x1B, "-"},
    {Key::space, 47, 0x31, "\u2423"},
    {Key::tab, 48, 0x30, "\u21E5"},
    {Key::returnKey, 49, 0x24, "\u21A9\uFE0E"},
    {Key::command, 50, 0x37, "\u2318"},
    {Key::rightCommand, 51, 0x36, "\u2318"},
    {Key::option, 52, 0x3A, "\u2325"},
    {Key::rightOption, 53, 0x3D, "\u2325"},
    {Key::control, 54, 0x3B, "\u2303"},
    {Key::rightControl, 55, 0x3E, "\u2303"},
    {Key::shift, 56, 0x38, "\u21E7"},
    {Key::rightShift, 57, 0x3C, "\u21E7"},
    {Key::function, 58, 0x3F, "fn"},
    {Key::capsLock, 59, 0x39, "\u21EA"},
    {Key::pageUp, 60, 0x74, "\u21DE"},
    {Key::pageDown, 61, 0x79, "\u21DF"},
    {Key::home, 62, 0x73, "\u2196"},
    {Key::end, 63, 0x77, "\u2198"},
    {Key::upArrow, 64, 0x7E, "\u2191"},
    {Key::rightArrow, 65, 0x7C, "\u2192"},
    {Key::downArrow, 66, 0x7D, "\u2193"},
    {Key::leftArrow, 67, 0x7B, "\u2190"},
    {Key::f1, 68, 0x7A, "\uF860F1"},
    {Key::f2, 69, 0x78, "\uF860F2"},
    {Key::f3, 70, 0x63, "\uF860F3"},
    {Key::f4, 71, 0x76, "\uF860F4"},
    {Key::f5, 72, 0x60, "\uF860F5"},
    {Key::f6, 73, 0x61, "\uF860F6"},
    {Key::f7, 74, 0x62, "\uF860F7"},
    {Key::f8, 75, 0x64, "\uF860F8"},
    {Key::f9, 76, 0x65, "\uF860F9"},
    {Key::f10, 77, 0x6D, "\uF861F10"},
    {Key::f11, 78, 0x67, "\uF861F11"},
    {Key::f12, 79, 0x6F, "\uF861F12"},
    {Key::f13, 80, 0x69, "\uF861F13"},
    {Key::f14, 81, 0x6B, "\uF861F14"},
    {Key::f15, 82, 0x71, "\uF861F15"},
    {Key::f16, 83, 0x6A, "\uF861F16"},
    {Key::f17, 84, 0x40, "\uF861F17"},
    {Key::f18, 85, 0x4F, "\uF861F18"},
    {Key::f19, 86, 0x50, "\uF861F19"},
    {Key::f20, 87, 0x5A, "\uF861F20"},
    {Key::keypad0, 88, 0x52, "0"},
    {Key::keypad1, 89, 0x53, "1"},
    {Key::keypad2, 90, 0x54, "2"},
    {Key::keypad3, 91, 0x55, "3"},
    {Key::keypad4, 92, 0x56, "4"},
    {Key::keypad5, 93, 0x57, "5"},
    {Key::keypad6, 94, 0x58, "6"},
    {Key::keypad7, 95, 0x59, "7"},
    {Key::keypad8, 96, 0x5B, "8"},
    {Key::keypad9, 97, 0x5C, "9"},
    {Key::keypadClear, 98, 0x47, "\u2327"},
    {Key::keypadDecimal, 99, 0x41, "."},
    {Key::keypadDivide, 100, 0x4B, "/"},
    {Key::keypadEnter, 101, 0x4C, "\u21A9\uFE0E"},
    {Key::keypadEquals, 102, 0x51, "="},
    {Key::keypadMinus, 103, 0x4E, "-"},
    {Key::keypadMultiply, 104, 0x43, "\U0001D5D1"},
    {Key::keypadPlus, 105, 0x45, "+"},
    {Key::escape, 106, 0x35, "\u238B"},
    {Key::deleteKey, 107, 0x33, "\u232B"},
    {Key::forwardDelete, 108, 0x75, "\u2326"},
    {Key::help, 109, 0x72, "?\u20DD"},
    {Key::volumeUp, 110, 0x48, "\U0001F50A"},
    {Key::volumeDown, 111, 0x49, "\U0001F509"},
    {Key::mute, 112, 0x4A, "\U0001F507"},
};

TEST(KeyTable, EveryKeyHasItsOrdinalCodeAndGlyph) {
    // Stops the test when the number of rows and the number of keys differ, so a key added to the
    // enumeration needs a row here as well. Ordinals run from 0 to 112, which makes 113 rows.
    ASSERT_EQ(std::size(kTable), size_t(Key::kCount));
    for (const KeyRowCase& row : kTable) {
        // Adds the key's name to any failure in this pass, since the checks below would otherwise
        // not tell which row broke.
        SCOPED_TRACE(row.key.name());
        EXPECT_EQ(row.key.ordinal(), row.ordinal);
        EXPECT_EQ(Key::fromOrdinal(row.ordinal), row.key);
        EXPECT_EQ(row.key.carbonKeyCode(), row.code);
        EXPECT_EQ(row.key.description(), row.glyph);
    }
}

TEST(KeyTable, CodesAreTheExactInverseOfTheTable) {
    // A set drops duplicates, so its final size equals the number of keys only if no two rows
    // share a code.
    std::set<uint32_t> codes;
    for (const KeyRowCase& row : kTable) {
        EXPECT_EQ(Key::fromCarbonKeyCode(row.code), row.key) << row.key.name();
        codes.insert(row.code);
    }
    EXPECT_EQ(codes.size(), size_t(Key::kCount));
    // Codes in the range that belong to no key. From 0 to 0x7E there are 127 codes, and without
    // these 14 the 113 keys remain.
    const std::set<uint32_t> gaps{0x0A, 0x34, 0x42, 0x44, 0x46, 0x4D, 0x5D,
                                  0x5E, 0x5F, 0x66, 0x68, 0x6C, 0x6E, 0x70};
    // 0x7E, the up arrow, is the highest code in the table. Each code up to it must give a key or
    // be listed as a gap, never both.
    for (uint32_t code = 0; code <= 0x7E; ++code)
        EXPECT_EQ(Key::fromCarbonKeyCode(code).has_value(), !gaps.count(code)) << code;
    // Values past the table must be refused without being cut down first: 0x10000 reduced to 16
    // bits would be 0 and pass for the A key.
    for (uint32_t code : {0x7Fu, 0x80u, 0xFFu, 0x10000u, UINT32_MAX})
        EXPECT_FALSE(Key::fromCarbonKeyCode(code)) << code;
}

TEST(KeyTable, FunctionKeyGlyphsCountTheirCodePoints) {
    // One private-use character comes before the name, so F9 has 3 code points and F10 has 4. They
    // are counted in UCS-4 because the leading character alone takes three bytes in UTF-8. It
    // differs with the length: U+F860 up to F9, U+F861 from F10.
    EXPECT_EQ(QString::fromUtf8(Key(Key::f9).description()).toUcs4().size(), 3);
    EXPECT_EQ(QString::fromUtf8(Key(Key::f10).description()).toUcs4().size(), 4);
    EXPECT_EQ(Key(Key::returnKey).description(), Key(Key::keypadEnter).description());
}

TEST(KeyParsing, NamesAndGlyphsIgnoringLetterCase) {
    // Names, glyphs and a few aliases are accepted, such as the carriage return character for the
    // return key and "fn" as well as "function". Letter case is ignored even behind a function
    // key's leading character. A bare U+21A9 is refused, because the return glyph includes the
    // variation selector after it. "+" names no key, and "f21" is past the last function key.
    const std::pair<const char*, std::optional<Key>> cases[] = {
        {"Q", Key::q},
        {"q", Key::q},
        {"One", Key::one},
        {"RightBracket", Key::rightBracket},
        {"rightbracket", Key::rightBracket},
        {"\u2318", Key::command},
        {"\uF8FF", Key::command},
        {"CAPSLOCK", Key::capsLock},
        {"return", Key::returnKey},
        {"\r", Key::returnKey},
        {"\u23CE", Key::returnKey},
        {"delete", Key::deleteKey},
        {"keypadEnter", Key::keypadEnter},
        {"F13", Key::f13},
        {"\uF861f12", Key::f12},
        {"fn", Key::function},
        {"function", Key::function},
        {" ", Key::space},
        {"\t", Key::tab},
        {"\uFF40", Key::grave},
        {"\u02CB", Key::grave},
        {"?\u20DD", Key::help},
        {"+", std::nullopt},
        {"", std::nullopt},
        {"ctrl", std::nullopt},
        {"f21", std::nullopt},
        {"\u21A9", std::nullopt},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(Key::fromString(text), expected) << text;
}

TEST(KeyParsing, AGlyphNamesItsKeyOrTheMainKeyboardTwin) {
    // Keys whose glyph does not lead back to themselves. For most of them it names the main
    // keyboard's key: "7" gives seven, not keypad7. An empty value means the glyph can't be parsed
    // at all. The comparison function is passed in so that the map sorts its keys by ordinal.
    const std::map<Key, std::optional<Key>, bool (*)(Key, Key)> twins(
        {
            {Key::rightCommand, Key::command},  {Key::rightOption, Key::option},
            {Key::rightControl, Key::control},  {Key::rightShift, Key::shift},
            {Key::keypad0, Key::zero},          {Key::keypad1, Key::one},
            {Key::keypad2, Key::two},           {Key::keypad3, Key::three},
            {Key::keypad4, Key::four},          {Key::keypad5, Key::five},
            {Key::keypad6, Key::six},           {Key::keypad7, Key::seven},
            {Key::keypad8, Key::eight},         {Key::keypad9, Key::nine},
            {Key::keypadDecimal, Key::period},  {Key::keypadDivide, Key::slash},
            {Key::keypadEnter, Key::returnKey}, {Key::keypadEquals, Key::equal},
            {Key::keypadMinus, Key::minus},     {Key::keypadMultiply, std::nullopt},
            {Key::keypadPlus, std::nullopt},
        },
        [](Key left, Key right) { return left.ordinal() < right.ordinal(); });
    for (const KeyRowCase& row : kTable) {
        auto twin = twins.find(row.key);
        // Being absent from the map and having an empty value in it are different: a key not
        // listed must come back as itself, a key listed with no twin must give nothing.
        const std::optional<Key> expected = twin == twins.end() ? std::optional<Key>(row.key) : twin->second;
        EXPECT_EQ(Key::fromString(row.key.description()), expected) << row.key.name();
        // Every key is named by its own name, in any letter case.
        EXPECT_EQ(Key::fromString(row.key.name()), row.key);
        // Names are unique where glyphs are not, so keypad7 is reached by its name although its
        // glyph gives seven.
        EXPECT_EQ(Key::fromString(QString::fromStdString(row.key.name()).toUpper().toStdString()), row.key);
    }
}

} // namespace
