#pragma once

#include "shortcuts/EventModifierFlags.h"
#include "shortcuts/Key.h"

#include "platform/core/PropertyList.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>
#include <string>

// One keyboard shortcut as the hot-key service takes it: a virtual key code and
// a Carbon modifier mask (command 0x0100, shift 0x0200, option 0x0800, control
// 0x1000; other bits are kept as they are and take part in equality). Any code
// may be stored, also one that names no key.
//
// Stored as the JSON object {"carbonKeyCode":…,"carbonModifiers":…}, both
// unsigned 32-bit numbers; reading requires both members and ignores others.
class KeyCombo {
public:
    uint32_t carbonKeyCode{0};
    uint32_t carbonModifiers{0};

    KeyCombo() = default;
    KeyCombo(uint32_t keyCode, uint32_t modifiers)
        : carbonKeyCode(keyCode)
        , carbonModifiers(modifiers) {}
    KeyCombo(Key key, EventModifierFlags modifiers)
        : carbonKeyCode(key.carbonKeyCode())
        , carbonModifiers(modifiers.carbonFlags()) {}

    // From the entries "keyCode" and "modifiers", both integers; none when one
    // is missing, is not an integer or does not fit 32 unsigned bits.
    static std::optional<KeyCombo> fromDictionary(const PropertyList::Dictionary& dictionary);
    // The entries "keyCode" and "modifiers".
    PropertyList::Dictionary dictionary() const;

    // The key the code names; setting none stores the code 0.
    std::optional<Key> key() const { return Key::fromCarbonKeyCode(carbonKeyCode); }
    void setKey(std::optional<Key> key) { carbonKeyCode = key ? key->carbonKeyCode() : 0; }

    EventModifierFlags modifiers() const { return EventModifierFlags::fromCarbonFlags(carbonModifiers); }
    void setModifiers(EventModifierFlags modifiers) { carbonModifiers = modifiers.carbonFlags(); }

    bool isValid() const { return true; }

    // The modifier glyphs followed by the key's glyph ("⌥⌘B"); only the modifier
    // glyphs when the code names no key.
    std::string description() const;
    // The combination as people on this desktop read it: the modifiers' key
    // names in the desktop's order, then the key, joined by "+"
    // ("Ctrl+Alt+B", "Ctrl+Shift+←", "Super+F5"); only the modifiers when the
    // code names no key. The stored form is not affected.
    std::string displayText() const;

    bool operator==(const KeyCombo&) const = default;
};

void to_json(nlohmann::ordered_json& json, const KeyCombo& combo);
void from_json(const nlohmann::json& json, KeyCombo& combo);
