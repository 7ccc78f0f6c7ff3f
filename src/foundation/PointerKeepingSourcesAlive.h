#pragma once

#include <memory>
#include <tuple>

// A pointer to `derived` that also keeps `sources` alive: what a derived
// variable's creator answers. The sources' listeners hold the derived object
// itself, which reaches its sources weakly, so there is no cycle; the holder
// of this pointer keeps the whole chain.
template<class Derived, class... Sources>
std::shared_ptr<Derived> pointerKeepingSourcesAlive(std::shared_ptr<Derived> derived, Sources... sources) {
    auto owner =
        std::make_shared<std::tuple<std::shared_ptr<Derived>, Sources...>>(derived, std::move(sources)...);
    return std::shared_ptr<Derived>(owner, derived.get());
}
