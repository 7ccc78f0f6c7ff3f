#pragma once

#include "engine/BaseState.h"

// The plain break period after the stretches and tips: its ticks do nothing;
// the break state ends the break when the observed time is reached.
class TakingBreakSubStateOfBreakState : public BaseState {
public:
    std::string persistenceId() const override { return "TakingBreakSubStateOfBreakState"; }
};
