#pragma once

#include "engine/BreakScreen.h"

// Covers nothing; used until the application supplies the break-screen manager.
class NullBreakScreen : public BreakScreen {
public:
    void prepare() override {}
    void fadeIn() override {}
    void fadeOut() override {}
};
