#pragma once

#include "engine/BreakContent.h"

// Shows nothing; used until the application supplies the break content controller.
class NullBreakContent : public BreakContent {
public:
    void showStretchesTab() override {}
    void showTipsTab() override {}
    void showTakingBreakTab() override {}
    void showNextStretch() override {}
    void showPreviousStretch() override {}
    void showNextTip() override {}
    void showPreviousTip() override {}
};
