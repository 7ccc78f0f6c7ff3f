#pragma once

#include "platform/core/TimeInterval.h"

// The source of the current date.
class Clock {
public:
    virtual ~Clock() = default;
    virtual TimeInterval now() const = 0;

    // The wall clock, shared by the program.
    static Clock& system();
};
