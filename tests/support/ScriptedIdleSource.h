#pragma once

#include "platform/core/IdleSource.h"

#include <cstdint>
#include <deque>

// An idle source for tests: answers scripted readings in order, then keeps
// answering the current one.
class ScriptedIdleSource : public IdleSource {
public:
    static constexpr uint64_t kNanosecondsPerSecond = 1000000000ull;

    uint64_t idleTimeNanoseconds() override {
        ++m_readCount;
        if (!m_script.empty()) {
            m_current = m_script.front();
            m_script.pop_front();
        }
        return m_current;
    }

    void setIdleNanoseconds(uint64_t nanoseconds) {
        m_script.clear();
        m_current = nanoseconds;
    }
    void setIdleSeconds(double seconds) {
        setIdleNanoseconds(static_cast<uint64_t>(seconds * kNanosecondsPerSecond));
    }
    // Readings to answer next, one per call.
    void append(uint64_t nanoseconds) { m_script.push_back(nanoseconds); }
    void appendSeconds(double seconds) { append(static_cast<uint64_t>(seconds * kNanosecondsPerSecond)); }

    int readCount() const { return m_readCount; }

private:
    std::deque<uint64_t> m_script;
    uint64_t m_current{0};
    int m_readCount{0};
};
