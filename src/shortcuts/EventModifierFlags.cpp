/*
 * Converts between event flags, Carbon masks and text by walking fixed tables, so each conversion
 * is a loop that tests one bit per row. One table serves both directions of the mask and the
 * glyphs; a second holds the desktop's names because they come in a different order.
 */
#include "shortcuts/EventModifierFlags.h"

#include <utility>

namespace {

struct ModifierRow {
    uint64_t flag;
    uint32_t carbon;
    const char* glyph;
};

// In glyph order.
constexpr ModifierRow kModifiers[] = {
    {EventModifierFlags::kControl, EventModifierFlags::kCarbonControl, "\u2303"},
    {EventModifierFlags::kOption, EventModifierFlags::kCarbonOption, "\u2325"},
    {EventModifierFlags::kShift, EventModifierFlags::kCarbonShift, "\u21E7"},
    {EventModifierFlags::kCommand, EventModifierFlags::kCarbonCommand, "\u2318"},
};

// The keys the modifiers are on here, in the desktop's order.
constexpr std::pair<uint64_t, const char*> kLinuxNames[] = {
    {EventModifierFlags::kCommand, "Ctrl"},
    {EventModifierFlags::kOption, "Alt"},
    {EventModifierFlags::kShift, "Shift"},
    {EventModifierFlags::kControl, "Super"},
};

} // namespace

// For example, 0x0900 holds the Carbon bits 0x0100 and 0x0800, so it gives kCommand | kOption,
// which is 0x180000.
EventModifierFlags EventModifierFlags::fromCarbonFlags(uint32_t carbonFlags) {
    uint64_t flags = 0;
    for (const ModifierRow& row : kModifiers) {
        if (carbonFlags & row.carbon)
            flags |= row.flag;
    }
    return EventModifierFlags(flags);
}

// A round trip can lose flags: caps lock with command (0x110000) gives 0x0100, which converts back
// to 0x100000 alone.
uint32_t EventModifierFlags::carbonFlags() const {
    uint32_t carbon = 0;
    for (const ModifierRow& row : kModifiers) {
        if (m_rawValue & row.flag)
            carbon |= row.carbon;
    }
    return carbon;
}

std::string EventModifierFlags::description() const {
    std::string glyphs;
    for (const ModifierRow& row : kModifiers) {
        if (m_rawValue & row.flag)
            glyphs += row.glyph;
    }
    return glyphs;
}

std::string EventModifierFlags::displayText() const {
    std::string text;
    for (const auto& [flag, name] : kLinuxNames) {
        if (!(m_rawValue & flag))
            continue;
        // The separator goes before each name but the first: option with command gives "Ctrl+Alt",
        // command alone "Ctrl".
        if (!text.empty())
            text += "+";
        text += name;
    }
    return text;
}
