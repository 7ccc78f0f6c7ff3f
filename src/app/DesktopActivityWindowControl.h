#pragma once

#include "engine/ActivityWindowControl.h"

class MainController;

// The activity window as the working state shows and hides it, through the
// main controller's showActivityWindow and hideActivityWindow.
//
// The working state asks on every tick. A class of its own, with the
// interface as its only base, so that the call lands on the tick's code: as
// one more base of the main controller it would go through an adjusting thunk,
// which the compiler places among the controller's cold code, a page of its
// own for every tick to touch.
class DesktopActivityWindowControl final : public ActivityWindowControl {
public:
    explicit DesktopActivityWindowControl(MainController& controller)
        : m_controller(controller) {}

    void showActivityWindow() override;
    void hideActivityWindow() override;

private:
    MainController& m_controller;
};
