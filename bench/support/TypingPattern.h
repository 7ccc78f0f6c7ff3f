#pragma once

#include "platform/core/IdleSource.h"

#include <cstdint>

// Typing for `activeTicks` ticks, then a pause of `pauseTicks` ticks, over and over.
class TypingPattern : public IdleSource {
public:
    TypingPattern(int activeTicks, int pauseTicks)
        : m_active(activeTicks)
        , m_period(activeTicks + pauseTicks) {}

    uint64_t idleTimeNanoseconds() override {
        int position = m_tick++ % m_period;
        if (position < m_active)
            return 50'000'000;
        return uint64_t(position - m_active + 1) * 250'000'000;
    }

private:
    int m_active;
    int m_period;
    int m_tick{0};
};
