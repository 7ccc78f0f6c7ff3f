#pragma once

#include "engine/MainControllerProtocol.h"

// A delegate that redraws nothing; for a engine run without an application.
class NullMainController : public MainControllerProtocol {
public:
    void resetActivityMonitorPositionRightBottom(Object*) override {}
    void showSetupAssistant(Object*) override {}
    void disableMenuShortcuts() override {}
    void updateMenuAndIconUsingState(BaseState&) override {}
    void bringToFront(Object*) override {}
};
