#pragma once

#include "engine/BaseState.h"

#include <cstdint>

class WorkingState;

// The working sub-state of a micro-break: holds the micro-break message on
// screen until the end condition of the micro-break mode holds (mode 1 the
// yellow zone, 2 the green zone, 3 to 8 that many times 5 s minus 10 s of
// consecutive idle time), or until 91 s have passed.
class MicroBreakSubStateOfWorkingState : public BaseState {
public:
    std::string persistenceId() const override { return "MicroBreakSubStateOfWorkingState"; }
    void activate(Object* sender) override;
    void activeTick() override;
    void passiveTick() override;

    int32_t getElapsedPassiveTicks() const { return elapsedPassiveTicks; }
    int32_t getElapsedTicks() const { return elapsedTicks; }

private:
    WorkingState& connectedWorkingState();

    WorkingState* workingState{nullptr};
    int32_t elapsedPassiveTicks{0};
    int32_t elapsedTicks{0};
};
