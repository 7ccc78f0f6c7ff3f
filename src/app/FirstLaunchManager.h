#pragma once

#include "platform/core/Object.h"

#include <functional>

class Defaults;
class MainControllerProtocol;

// Decides at launch whether this is the first launch and, if so, runs the
// first-launch actions once: marks the launch as done, places the activity
// window at the lower right of the main screen, runs the setup assistant and
// makes the program a login item. Made for one use.
class FirstLaunchManager : public Object {
public:
    explicit FirstLaunchManager(Defaults& defaults);

    // Nothing when "firstLaunch" is stored already (also after a cancelled
    // assistant); otherwise stores it before anything else. A quit during the
    // assistant ends it there: no login item is made.
    void doIt(MainControllerProtocol& delegate);

    // The login item: whether the program starts at login, and the switch.
    // Left unset, the login-item step is skipped.
    std::function<bool()> isLaunchAtStartup;
    std::function<void()> toggleLaunchAtStartup;
    // Whether the application is quitting; unset, it never is.
    std::function<bool()> isQuitting;

private:
    Defaults& m_defaults;
};
