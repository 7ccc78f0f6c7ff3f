#pragma once

#include "engine/DockModeStep.h"

// Remembers that start-up asked for the Dock mode (a taskbar entry with the
// main menu); the main interface then makes the main window.
class DesktopDockModeStep : public DockModeStep {
public:
    void becomeForegroundApplication() override { m_requested = true; }
    bool wasRequested() const { return m_requested; }

private:
    bool m_requested = false;
};
