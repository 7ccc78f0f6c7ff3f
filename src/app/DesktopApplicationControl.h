#pragma once

#include "engine/ApplicationControl.h"

// The engine's view of the application's own activation: the application object's.
class DesktopApplicationControl : public ApplicationControl {
public:
    bool isActive() override;
    void activateIgnoringOtherApps(bool flag) override;
    void hide() override;
};
