#pragma once

#include "engine/AbstractDisabledState.h"

// Disabled for the rest of the day: until 00:14:24 local time of the next day
// (the start of today plus 87264 s).
class DisabledForRestOfTodayState : public AbstractDisabledState {
public:
    std::string persistenceId() const override { return "DisabledForRestOfTodayState"; }
    TimeInterval enableAt() override;
};
