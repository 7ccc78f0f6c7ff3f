#pragma once

#include "app/CustomWindow.h"

// The message window: the same opacity whether the application is active or not.
class MessageCustomWindow : public CustomWindow {
    Q_OBJECT
public:
    std::string getAlphaPropertyKeyName() const override { return "messageWindowAlphaFront"; }
    std::string getAlphaPropertyInBackgroundKeyName() const override { return "messageWindowAlphaFront"; }

protected:
    friend class CustomWindow;
    using CustomWindow::CustomWindow;
};
