#pragma once

#include "app/LaunchSteps.h"

#include <functional>

class Defaults;

// The program's launch steps. Steps that reach the break engine are set by
// the main interface once the engine's objects exist.
class DesktopLaunchSteps : public LaunchSteps {
public:
    explicit DesktopLaunchSteps(Defaults* defaults = nullptr);

    void substituteApplicationNames(MainController& controller) override;
    void seedRandomGenerator(unsigned seed) override;
    void registerHotKeys() override;
    void resetStatusItem(MainController& controller) override;
    void observeStatusMenuMode(MainController& controller) override;
    void windowPoliciesWillFinishLaunching() override;
    void loadStateParameters() override;
    void becomeApplicationDelegate(MainController& controller) override;
    void dealWithLaunchFromDiskImage() override;
    void runFirstLaunch(MainController& controller) override;
    void doNotRepeatMessage(const std::string& text, int seconds) override;
    void deliverTimeSinceLastQuit() override;
    void runMailingListInvitation() override;
    void prepareBreakScreen() override;
    void writeStateParameters() override;

    // The engine's side: restore and save the states' parameters, and hand the
    // time since the last quit to the activity monitor.
    std::function<void()> loadDefaults;
    std::function<void()> writeDefaults;
    std::function<void()> deliverLaunchGap;

private:
    Defaults& defaults() const;

    Defaults* m_defaults = nullptr;
    bool m_observingStatusMenuMode = false;
};
