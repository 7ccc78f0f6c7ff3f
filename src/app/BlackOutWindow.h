#pragma once

#include "platform/qt/Window.h"

class WindowPolicy;

// A black, click-through window of a screen black-out. Its policy is made
// with it and told to show it.
class BlackOutWindow : public Window {
    Q_OBJECT
public:
    explicit BlackOutWindow(const Rect& contentRect);

    WindowPolicy* windowPolicy() const { return m_windowPolicy; }

private:
    WindowPolicy* m_windowPolicy = nullptr;
};
