#pragma once

#include <cstdint>
#include <optional>
#include <string>

// Key names ("A", "7", "F5", "UP ARROW", …) to the virtual key codes of the
// ANSI keyboard layout, the stored form of shortcuts. Names match exactly.
class KeyCodeConverter {
public:
    // Stores the code and whether the key may be a shortcut without a
    // modifier; a name given again replaces its earlier values.
    static void addCharacter(const std::string& name, uint16_t keyCode, bool allowedWithoutModifier);
    // None for a name not in the table.
    static std::optional<uint16_t> keyCodeOfString(const std::string& name);

    KeyCodeConverter() = delete;
};
