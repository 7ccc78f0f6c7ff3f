#pragma once

#include <cstdint>

// How long the user has not touched keyboard or mouse.
class IdleSource {
public:
    virtual ~IdleSource() = default;
    virtual uint64_t idleTimeNanoseconds() = 0;
};
