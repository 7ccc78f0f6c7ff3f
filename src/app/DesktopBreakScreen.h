#pragma once

#include "engine/BreakScreen.h"

// The engine's break screen: the shared break-screen manager.
class DesktopBreakScreen : public BreakScreen {
public:
    void prepare() override;
    void fadeIn() override;
    void fadeOut() override;
};
