#pragma once

// The break content (stretches, tips, plain break period) as the break state
// steps it: the tab for each phase and the item shown in it.
class BreakContent {
public:
    virtual ~BreakContent() = default;

    virtual void showStretchesTab() = 0;
    virtual void showTipsTab() = 0;
    virtual void showTakingBreakTab() = 0;
    virtual void showNextStretch() = 0;
    virtual void showPreviousStretch() = 0;
    virtual void showNextTip() = 0;
    virtual void showPreviousTip() = 0;
};
