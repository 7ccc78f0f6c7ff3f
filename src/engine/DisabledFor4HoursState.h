/*
 * Puts the re-enabling time 14400 seconds (4 × 3600) after the moment of the call.
 */
#pragma once

#include "engine/AbstractDisabledState.h"

// Disabled for four hours.
class DisabledFor4HoursState : public AbstractDisabledState {
public:
    std::string persistenceId() const override { return "DisabledFor4HoursState"; }
    TimeInterval enableAt() override { return now() + 14400; }
};
