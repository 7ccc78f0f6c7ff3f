#pragma once

#include "platform/qt/Window.h"

// The borderless window in which the main interface first holds the break
// content (the debug command shows it on its own).
class StretchWindow : public Window {
    Q_OBJECT
public:
    explicit StretchWindow(const Rect& contentRect);

    bool canBecomeKeyWindow() const { return true; }
    bool canBecomeMainWindow() const { return true; }
};
