#pragma once

#include "platform/core/Clock.h"

// A clock that moves only when told to; for tests and simulations.
class ManualClock : public Clock {
public:
    explicit ManualClock(TimeInterval start = 0)
        : m_now(start) {}

    TimeInterval now() const override { return m_now; }
    void set(TimeInterval now) { m_now = now; }
    void advance(TimeInterval seconds) { m_now += seconds; }

private:
    TimeInterval m_now{0};
};
