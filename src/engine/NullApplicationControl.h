#pragma once

#include "engine/ApplicationControl.h"

// An application that is never active; activating and hiding do nothing.
class NullApplicationControl : public ApplicationControl {
public:
    bool isActive() override { return false; }
    void activateIgnoringOtherApps(bool) override {}
    void hide() override {}
};
