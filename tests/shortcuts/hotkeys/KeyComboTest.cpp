/*
 * Checks the forms a key combination can take: two unsigned 32-bit numbers, a key code and a
 * modifier mask, written to and read from JSON and a dictionary, and rendered either as modifier
 * glyphs or as Linux key names. Most tests loop over a table that pairs inputs with the expected
 * result, so a new case is usually one more row. The tests share a single constant combination and
 * change nothing outside themselves, so they can run in any order.
 */
#include "shortcuts/KeyCombo.h"

#include "foundation/JsonText.h"

#include <gtest/gtest.h>

namespace {

using Flags = EventModifierFlags;

// Key code 0x0B is 11, and the mask is 0x0800 for Option plus 0x0100 for Command, which makes
// 0x0900 or 2304. These two numbers recur as literals below.
const KeyCombo kOptionCommandB(Key::b, Flags(Flags::kOption | Flags::kCommand));

TEST(KeyComboJson, WritesBothMembersInOrderWithoutSpaces) {
    EXPECT_EQ(kOptionCommandB.carbonKeyCode, 11u);
    EXPECT_EQ(kOptionCommandB.carbonModifiers, 2304u);
    EXPECT_EQ(JsonText::encode(std::optional<KeyCombo>(kOptionCommandB)),
              R"({"carbonKeyCode":11,"carbonModifiers":2304})");
    EXPECT_EQ(JsonText::encode(std::optional<KeyCombo>()), "null");
    // The largest 32-bit value has to be printed as unsigned, not as -1. The bit 0x0400 (1024) is
    // none of the four modifiers, yet the stored form keeps it.
    EXPECT_EQ(JsonText::encode(KeyCombo(UINT32_MAX, 0x0400)),
              R"({"carbonKeyCode":4294967295,"carbonModifiers":1024})");
}

TEST(KeyComboJson, ReadsAnyMemberOrderAndSpacing) {
    // An unknown member such as "label" is ignored, and 11.0 counts as the whole number 11.
    const char* texts[] = {
        R"({"carbonKeyCode":11,"carbonModifiers":2304})",
        R"({"carbonModifiers":2304,"carbonKeyCode":11})",
        " {\n \"carbonKeyCode\" : 11 ,\t\"carbonModifiers\": 2304 } ",
        R"({"carbonKeyCode":11,"carbonModifiers":2304,"label":"bring to front"})",
        R"({"carbonKeyCode":11.0,"carbonModifiers":2304})",
    };
    for (const char* text : texts)
        EXPECT_EQ(JsonText::decode<std::optional<KeyCombo>>(text), std::optional<KeyCombo>(kOptionCommandB))
            << text;
    // Decoding gives two nested optionals. The outer one tells whether the text could be read and
    // the inner one whether it held a combination, so "null" is a success with an empty result.
    auto none = JsonText::decode<std::optional<KeyCombo>>("null");
    ASSERT_TRUE(none);
    EXPECT_FALSE(*none);
}

TEST(KeyComboJson, RefusesMissingMembersAndNumbersOutsideUnsigned32Bits) {
    // 4294967296 is one more than the largest unsigned 32-bit value, so it must be refused and not
    // wrap round to 0, which is the code of the A key.
    const char* texts[] = {
        R"({"carbonKeyCode":11})",
        R"({"carbonModifiers":2304})",
        R"({})",
        R"({"carbonKeyCode":"11","carbonModifiers":2304})",
        R"({"carbonKeyCode":11,"carbonModifiers":null})",
        R"({"carbonKeyCode":-1,"carbonModifiers":2304})",
        R"({"carbonKeyCode":4294967296,"carbonModifiers":2304})",
        R"({"carbonKeyCode":11.5,"carbonModifiers":2304})",
        R"({"keyCode":11,"modifiers":2304})",
        R"([11,2304])",
        R"(11)",
        R"({"carbonKeyCode":11,"carbonModifiers":2304)",
        "",
    };
    for (const char* text : texts)
        EXPECT_FALSE(JsonText::decode<std::optional<KeyCombo>>(text)) << text;
}

TEST(KeyComboDescription, ModifierGlyphsInOrderThenTheKey) {
    // The glyph order is Control, Option, Shift, Command, whatever order the flags are combined
    // in. Code 0x0A belongs to no key, so only the modifiers are shown, and with none set the text
    // is empty.
    const std::pair<KeyCombo, const char*> cases[] = {
        {kOptionCommandB, "\u2325\u2318B"},
        {KeyCombo(Key::slash, Flags(Flags::kShift | Flags::kCommand)), "\u21E7\u2318/"},
        {KeyCombo(Key::f12, Flags(Flags::kCommand | Flags::kShift | Flags::kOption | Flags::kControl)),
         "\u2303\u2325\u21E7\u2318\uF861F12"},
        {KeyCombo(0x0A, 0x0900), "\u2325\u2318"},
        {KeyCombo(0x0A, 0), ""},
        {KeyCombo(Key::space, Flags()), "\u2423"},
        // Bits outside the four modifiers show nothing.
        {KeyCombo(11, 0x0900 | 0x0400 | 0x0001), "\u2325\u2318B"},
    };
    for (const auto& [combo, text] : cases)
        EXPECT_EQ(combo.description(), text);
}

// What people read: the Linux key names in the desktop's order, the key's own
// glyph, function keys by name (the stored form is tested above).
TEST(KeyComboDisplayText, LinuxKeyNamesInTheDesktopsOrderThenTheKey) {
    // Command reads as Ctrl, Option as Alt and Control as Super, so the order differs from the
    // glyph form. A modifier used as the key adds no second name: Command with the right Option
    // key gives "Ctrl+Alt". Without a known key no plus sign is left at the end.
    const std::pair<KeyCombo, const char*> cases[] = {
        {kOptionCommandB, "Ctrl+Alt+B"},
        {KeyCombo(Key::b, Flags(Flags::kCommand | Flags::kShift | Flags::kOption | Flags::kControl)),
         "Ctrl+Alt+Shift+Super+B"},
        {KeyCombo(Key::leftArrow, Flags(Flags::kShift | Flags::kCommand)), "Ctrl+Shift+\u2190"},
        {KeyCombo(Key::returnKey, Flags(Flags::kOption)), "Alt+\u21A9\uFE0E"},
        {KeyCombo(Key::deleteKey, Flags(Flags::kControl)), "Super+\u232B"},
        {KeyCombo(Key::f12, Flags(Flags::kControl | Flags::kShift)), "Shift+Super+F12"},
        {KeyCombo(Key::f5, Flags()), "F5"},
        {KeyCombo(Key::slash, Flags(Flags::kCommand)), "Ctrl+/"},
        {KeyCombo(Key::rightOption, Flags(Flags::kCommand)), "Ctrl+Alt"},
        {KeyCombo(0x0A, 0x0900), "Ctrl+Alt"},
        {KeyCombo(0x0A, 0), ""},
        {KeyCombo(11, 0x0900 | 0x0400 | 0x0001), "Ctrl+Alt+B"},
    };
    for (const auto& [combo, text] : cases)
        EXPECT_EQ(combo.displayText(), text);
}

TEST(KeyComboModifiers, OnlyTheFourModifiersConvert) {
    // 0x1B00 is 0x1000 Control, 0x0800 Option, 0x0200 Shift and 0x0100 Command added together.
    const Flags all = Flags::fromCarbonFlags(0x1B00);
    EXPECT_EQ(all, Flags(Flags::kControl | Flags::kOption | Flags::kShift | Flags::kCommand));
    EXPECT_EQ(all.carbonFlags(), 0x1B00u);
    EXPECT_EQ(Flags(Flags::kCapsLock).carbonFlags(), 0u);
    EXPECT_EQ(Flags(Flags::kCapsLock | Flags::kFunction | Flags::kNumericPad | Flags::kShift).carbonFlags(),
              0x0200u);
    EXPECT_EQ(Flags::fromCarbonFlags(0x0400 | 0x00FF), Flags());
    EXPECT_EQ(Flags(Flags::kCapsLock).description(), "");

    const KeyCombo withExtraBit(11, 0x0900 | 0x0400);
    // Equality compares the stored mask, so an extra bit makes two combinations differ although
    // their modifiers and descriptions agree.
    EXPECT_NE(withExtraBit, KeyCombo(11, 0x0900));
    EXPECT_EQ(withExtraBit.modifiers(), KeyCombo(11, 0x0900).modifiers());
    EXPECT_EQ(withExtraBit.description(), KeyCombo(11, 0x0900).description());
}

TEST(KeyComboFields, KeyAndModifiersReadAndWriteTheCodes) {
    KeyCombo combo(0x0A, 0);
    EXPECT_FALSE(combo.key());
    combo.setKey(Key::e);
    EXPECT_EQ(combo.carbonKeyCode, 14u);
    EXPECT_EQ(combo.key(), Key(Key::e));
    // Clearing the key stores 0, which is also the code of A, so the combination then reads back
    // as A and not as having no key.
    combo.setKey(std::nullopt);
    EXPECT_EQ(combo.carbonKeyCode, 0u);
    EXPECT_EQ(combo.key(), Key(Key::a));
    combo.setModifiers(Flags(Flags::kControl | Flags::kOption | Flags::kCapsLock));
    // 4096 for Control plus 2048 for Option. Caps Lock has no bit in the stored mask and is lost.
    EXPECT_EQ(combo.carbonModifiers, 6144u);
}

TEST(KeyComboDictionary, RoundTripAndMissingEntries) {
    EXPECT_EQ(KeyCombo::fromDictionary(kOptionCommandB.dictionary()), kOptionCommandB);
    auto dictionary = kOptionCommandB.dictionary();
    dictionary.erase("modifiers");
    EXPECT_FALSE(KeyCombo::fromDictionary(dictionary));
    // The dictionary form is stricter than JSON about types: a string, a floating-point 11.0 and a
    // negative integer are each refused.
    EXPECT_FALSE(
        KeyCombo::fromDictionary({{"keyCode", PropertyList("11")}, {"modifiers", PropertyList(2304)}}));
    EXPECT_FALSE(
        KeyCombo::fromDictionary({{"keyCode", PropertyList(11.0)}, {"modifiers", PropertyList(2304)}}));
    EXPECT_FALSE(KeyCombo::fromDictionary(
        {{"keyCode", PropertyList(int64_t(-1))}, {"modifiers", PropertyList(2304)}}));
}

} // namespace
