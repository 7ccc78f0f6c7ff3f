/*
 * Puts the re-enabling time 7200 seconds (2 × 3600) after the moment of the call.
 */
#pragma once

#include "engine/AbstractDisabledState.h"

// Disabled for two hours.
class DisabledFor2HoursState : public AbstractDisabledState {
public:
    std::string persistenceId() const override { return "DisabledFor2HoursState"; }
    TimeInterval enableAt() override { return now() + 7200; }
};
