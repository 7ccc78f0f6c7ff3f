#pragma once

#include "engine/BaseState.h"

#include <cstdint>

class BreakState;

// The break sub-state of the stretches: shows "numberOfStretches" stretches of
// "ticksPerStretch" idle ticks each (plus one), with the in-between sound,
// then hands over to the tips. Passes on at once when stretches are off.
class DisplayStretchSubStateOfBreakState : public BaseState {
public:
    DisplayStretchSubStateOfBreakState();

    std::string persistenceId() const override { return "DisplayStretchSubStateOfBreakState"; }
    void activate(Object* sender) override;
    void passiveTick() override;
    // Commands of the break content: step without counting the stretch as shown.
    void next(Object* sender);
    void previous(Object* sender);

    int32_t completedStretches() const { return numberOfStretches; }

private:
    int32_t passiveTicks{0};
    int32_t numberOfStretches{0};
    BreakState* breakState{nullptr};
};
