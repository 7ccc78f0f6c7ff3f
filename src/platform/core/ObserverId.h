#pragma once

#include <atomic>
#include <cstdint>

// Names a registered observer so it can be removed again. Ids are unique in
// the process and grow with every one issued; zero is never issued.
using ObserverId = std::uint64_t;

namespace ObserverIds {

inline std::atomic<ObserverId> next{1};

inline ObserverId issue() {
    return next.fetch_add(1, std::memory_order_relaxed);
}

// Every id issued from now on is this one or later.
inline ObserverId issuedFromNowOn() {
    return next.load(std::memory_order_relaxed);
}

} // namespace ObserverIds
