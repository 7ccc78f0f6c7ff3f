#pragma once

#include <cstdint>
#include <string>

// The modifier flags of a key event, in the event system's bit layout, with
// the conversion to and from the Carbon modifier mask of a key combination.
// Only control, option, shift and command take part in the conversions and the
// description; every other flag (caps lock, numeric pad, function …) is dropped.
class EventModifierFlags {
public:
    static constexpr uint64_t kCapsLock = 0x10000;
    static constexpr uint64_t kShift = 0x20000;
    static constexpr uint64_t kControl = 0x40000;
    static constexpr uint64_t kOption = 0x80000;
    static constexpr uint64_t kCommand = 0x100000;
    static constexpr uint64_t kNumericPad = 0x200000;
    static constexpr uint64_t kHelp = 0x400000;
    static constexpr uint64_t kFunction = 0x800000;

    static constexpr uint32_t kCarbonCommand = 0x0100;
    static constexpr uint32_t kCarbonShift = 0x0200;
    static constexpr uint32_t kCarbonOption = 0x0800;
    static constexpr uint32_t kCarbonControl = 0x1000;

    constexpr EventModifierFlags() = default;
    constexpr explicit EventModifierFlags(uint64_t rawValue)
        : m_rawValue(rawValue) {}

    // The flags of the four Carbon modifier bits present in the mask.
    static EventModifierFlags fromCarbonFlags(uint32_t carbonFlags);

    uint64_t rawValue() const { return m_rawValue; }
    bool contains(uint64_t flags) const { return (m_rawValue & flags) == flags; }

    // The Carbon mask of the four modifiers present.
    uint32_t carbonFlags() const;

    // The glyphs of the modifiers present, in the order control, option, shift,
    // command ("⌃⌥⇧⌘"); empty when none is.
    std::string description() const;
    // The modifiers present as people on this desktop name their keys, in the
    // desktop's order and joined by "+": "Ctrl+Alt+Shift+Super" (command is
    // Ctrl, option Alt, shift Shift, control Super); empty when none is.
    std::string displayText() const;

    EventModifierFlags operator|(EventModifierFlags other) const {
        return EventModifierFlags(m_rawValue | other.m_rawValue);
    }
    bool operator==(const EventModifierFlags&) const = default;

private:
    uint64_t m_rawValue{0};
};
