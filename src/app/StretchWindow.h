#pragma once

#include "platform/qt/Window.h"

#include <functional>

// The window in which the main interface first holds the break content,
// before the break screen takes it. The debug command shows the content in it
// on its own: a titled window, closed with its close button or Escape.
class StretchWindow : public Window {
    Q_OBJECT
public:
    explicit StretchWindow(const Rect& contentRect);

    bool canBecomeKeyWindow() const { return true; }
    bool canBecomeMainWindow() const { return true; }

    // Called whenever the window goes off screen, however it was closed.
    std::function<void()> onHidden;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void hideEvent(QHideEvent* event) override;
};
