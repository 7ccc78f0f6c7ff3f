#pragma once

// The step of the start-up registration that turns the process into an
// ordinary application with a taskbar entry (Dock mode); skipped when the user
// chose the dockless mode.
class DockModeStep {
public:
    virtual ~DockModeStep() = default;

    virtual void becomeForegroundApplication() = 0;
};
