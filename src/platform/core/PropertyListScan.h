#pragma once

#include "platform/core/TimeInterval.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// A first look at the raw bytes of a property list (XML or binary), before
// any tree is built: it refuses nesting deeper than `kMaximumDepth`, binary
// lists whose objects would expand beyond `kMaximumObjects`, integers and
// dates that cannot be read exactly, and strings holding U+0000; and it keeps,
// in document order, the exact values of the integers and dates and the number
// of entries of each dictionary. The tree built afterwards takes its integers
// and dates from here (its own reader may wrap integers beyond 64 bits and
// keeps dates in 32-bit seconds) and checks its dictionaries against the
// counts (a key given twice would leave one entry fewer).
struct PropertyListScan {
    static constexpr int kMaximumDepth = 512;
    static constexpr size_t kMaximumObjects = 1000000;

    struct Item {
        enum class Kind { Integer, Date, Dictionary };
        Kind kind;
        int64_t integer = 0;
        TimeInterval date = 0;
        size_t entries = 0;
    };

    std::vector<Item> items;
    // Empty when the bytes passed.
    std::string error;

    static PropertyListScan xml(std::string_view bytes);
    static PropertyListScan binary(std::string_view bytes);
};
