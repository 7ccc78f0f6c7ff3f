#pragma once

#include "foundation/RawRepresentable.h"

#include <cstdint>
#include <optional>

// A setting of two states stored as 0 and 1, for the variables that keep a
// raw value; every other raw value reads as none.
enum class TwoStateMode { off = 0, on = 1 };

template<>
struct RawRepresentable<TwoStateMode> {
    using RawValue = int64_t;
    static RawValue rawValue(TwoStateMode mode) { return int64_t(mode); }
    static std::optional<TwoStateMode> fromRawValue(const RawValue& raw) {
        if (raw == 0 || raw == 1)
            return TwoStateMode(raw);
        return std::nullopt;
    }
};
