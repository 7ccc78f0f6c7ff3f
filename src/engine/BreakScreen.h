#pragma once

// The screen that covers every display during a break (the break-screen manager).
class BreakScreen {
public:
    virtual ~BreakScreen() = default;

    // Once at launch: hosts the break content in the break screen.
    virtual void prepare() = 0;
    // Shows the break screen; returns at once.
    virtual void fadeIn() = 0;
    // Removes the break screen and gives the front back; returns at once.
    virtual void fadeOut() = 0;
};
