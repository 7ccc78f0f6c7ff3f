#pragma once

#include "engine/AbstractDisabledState.h"

// Disabled for the rest of the day: until 00:14:24 local time of the next
// calendar day, also on the days summer time starts or ends.
class DisabledForRestOfTodayState : public AbstractDisabledState {
public:
    std::string persistenceId() const override { return "DisabledForRestOfTodayState"; }
    TimeInterval enableAt() override;
};
