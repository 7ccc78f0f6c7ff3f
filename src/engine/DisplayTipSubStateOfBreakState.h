#pragma once

#include "engine/BaseState.h"

#include <cstdint>

class BreakState;

// The break sub-state of the tips: shows "numberOfTips" tips of "ticksPerTip"
// idle ticks each (plus one), with the in-between sound, then hands over to
// the plain break period. Passes on at once when tips are off.
class DisplayTipSubStateOfBreakState : public BaseState {
public:
    DisplayTipSubStateOfBreakState();

    std::string persistenceId() const override { return "DisplayTipSubStateOfBreakState"; }
    void activate(Object* sender) override;
    void passiveTick() override;
    // Commands of the break content: step without counting the tip as shown.
    void next(Object* sender);
    void previous(Object* sender);

    int64_t completedTips() const { return numberOfTips; }

private:
    int64_t numberOfTips{0};
    BreakState* breakState{nullptr};
};
