#pragma once

#include "engine/BreakScreen.h"

#include <functional>

// The engine's break screen: the shared break-screen manager.
class DesktopBreakScreen : public BreakScreen {
public:
    void prepare() override;
    void fadeIn() override;
    void fadeOut() override;

    // Called before the break screen fades in, so that break content shown
    // elsewhere comes back to it first.
    std::function<void()> willFadeIn;
};
