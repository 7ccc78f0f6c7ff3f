#pragma once

#include "app/CustomWindow.h"

// The activity window: the floating window of the activity gauge.
class ActivityCustomWindow : public CustomWindow {
    Q_OBJECT
public:
    std::string getAlphaPropertyKeyName() const override { return "activityMonitorAlphaFront"; }
    std::string getAlphaPropertyInBackgroundKeyName() const override {
        return "activityMonitorAlphaBackground";
    }

protected:
    friend class CustomWindow;
    using CustomWindow::CustomWindow;
};
