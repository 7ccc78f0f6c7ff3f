#pragma once

#include "engine/BaseState.h"

#include <cstdint>

class WorkingState;

// The working sub-state that waits, once the break is due, for the user to be
// idle for "idleTimeBeforeBreak" consecutive ticks; it starts the break at
// once when the user was already idle on entry.
class CountdownSubStateOfWorkingState : public BaseState {
public:
    std::string persistenceId() const override { return "CountdownSubStateOfWorkingState"; }
    void activate(Object* sender) override;
    void activeTick() override;
    void passiveTick() override;

    int32_t successiveIdleTicks() const { return paramSuccessiveIdleTicksSinceWeEnteredThisSubState; }

private:
    WorkingState* workingState{nullptr};
    int32_t paramSuccessiveIdleTicksSinceWeEnteredThisSubState{0};
};
