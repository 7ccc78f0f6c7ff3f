#pragma once

#include "platform/core/TimeInterval.h"

#include <string>

class MainController;

// What the launch sequence and the quit reach beyond the application
// delegate itself, one operation per step. The program's steps are
// DesktopLaunchSteps; tests record the order instead.
class LaunchSteps {
public:
    virtual ~LaunchSteps() = default;

    virtual void substituteApplicationNames(MainController& controller) = 0;
    virtual void seedRandomGenerator(unsigned seed) = 0;
    virtual void registerHotKeys() = 0;
    virtual void resetStatusItem(MainController& controller) = 0;
    virtual void observeStatusMenuMode(MainController& controller) = 0;
    virtual void windowPoliciesWillFinishLaunching() = 0;
    virtual void loadStateParameters() = 0;
    virtual void becomeApplicationDelegate(MainController& controller) = 0;
    virtual void dealWithLaunchFromDiskImage() = 0;
    virtual void runFirstLaunch(MainController& controller) = 0;
    virtual void doNotRepeatMessage(const std::string& text, int seconds) = 0;
    // The stored quit time, handed to the activity monitor, then the gap
    // since then delivered as sleeping ticks.
    virtual void deliverTimeSinceLastQuit() = 0;
    virtual void runMailingListInvitation() = 0;
    virtual void prepareBreakScreen() = 0;

    // At quit: every state's parameters and the quit time.
    virtual void writeStateParameters() = 0;
};
