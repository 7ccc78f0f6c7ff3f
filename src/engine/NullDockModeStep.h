#pragma once

#include "engine/DockModeStep.h"

// Leaves the process as it is.
class NullDockModeStep : public DockModeStep {
public:
    void becomeForegroundApplication() override {}
};
