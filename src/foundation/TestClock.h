#pragma once

#include "platform/core/TimeInterval.h"

// A settable time holder for tests; nothing else reads it.
class TestClock {
public:
    TimeInterval currentTimeIntervalSinceReferenceDate() const { return m_time; }
    void setCurrentTimeIntervalSinceReferenceDate(TimeInterval time) { m_time = time; }

private:
    TimeInterval m_time = 0;
};
