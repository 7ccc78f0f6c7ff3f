#pragma once

#include <cstdint>
#include <limits>

// Tick counts are 32-bit; sums and products that can leave that range are
// taken in 64 bits and clamped back, so a clock set back or a long sleep never
// wraps a counter.
inline int32_t clampTicks(int64_t ticks) {
    if (ticks > std::numeric_limits<int32_t>::max())
        return std::numeric_limits<int32_t>::max();
    if (ticks < std::numeric_limits<int32_t>::min())
        return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(ticks);
}

inline int32_t addTicks(int32_t a, int64_t b) {
    return clampTicks(int64_t(a) + b);
}
