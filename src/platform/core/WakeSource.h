#pragma once

#include <functional>

// Tells when the machine has woken from sleep.
class WakeSource {
public:
    virtual ~WakeSource() = default;

    std::function<void()> onWake;
};
