#pragma once

// A scheduled timer; it stops firing once invalidated or destroyed.
class TimerHandle {
public:
    virtual ~TimerHandle() = default;
    virtual void invalidate() = 0;
};
