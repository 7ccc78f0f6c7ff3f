#pragma once

#include <atomic>
#include <cstdint>

// Names a registered observer so it can be removed again.
using ObserverId = std::uint64_t;

// Issues observer ids: unique in the process, growing with every one issued,
// never zero.
class ObserverIds {
public:
    static ObserverId issue() { return s_next.fetch_add(1, std::memory_order_relaxed); }
    // Every id issued from now on is this one or later.
    static ObserverId issuedFromNowOn() { return s_next.load(std::memory_order_relaxed); }

private:
    static inline std::atomic<ObserverId> s_next{1};
};
