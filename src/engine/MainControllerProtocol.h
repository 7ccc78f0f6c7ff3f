#pragma once

class BaseState;
class Object;

// The application delegate as the engine holds it. The state machine calls
// updateMenuAndIconUsingState after every active and passive tick with the
// state current after the tick; the delegate reads its status text, images and
// disabled flag (getMenuItemText, getMenuItemImage, getApplicationIcon,
// isDisabled) and redraws the status item and the Dock icon.
class MainControllerProtocol {
public:
    virtual ~MainControllerProtocol() = default;

    virtual void resetActivityMonitorPositionRightBottom(Object* sender) = 0;
    virtual void showSetupAssistant(Object* sender) = 0;
    virtual void disableMenuShortcuts() = 0;
    virtual void updateMenuAndIconUsingState(BaseState& state) = 0;
    virtual void bringToFront(Object* sender) = 0;
};
