#pragma once

#include "platform/core/Color.h"
#include "platform/core/Object.h"
#include "shortcuts/BreakScreenViewController.h"

#include <memory>

class ScreenFadingHelper;

// The break engine's one entry point to the break screen: prepare once at the
// end of launch (the break content moves into the break screen's root wall),
// fade in when a rest break starts, fade out when it ends. A fade-in before
// the launch's prepare prepares the break screen itself, and that prepare then
// finds it ready.
class BreakScreenManager : public Object {
public:
    static BreakScreenManager& shared();

    BreakScreenManager();
    ~BreakScreenManager() override;

    virtual void prepare();
    virtual void fadeIn();
    virtual void fadeOut();

    BreakScreenViewController& viewController() const { return *m_viewController; }

    // The screen fading used; the shared one unless a test sets another.
    ScreenFadingHelper* fadingHelper = nullptr;

    // The dark grey the break screen is drawn in where overlays take a colour.
    static Color breakScreenColor() { return Color{0.085, 0.085, 0.085, 1.0}; }

private:
    ScreenFadingHelper& helper() const;

    std::unique_ptr<BreakScreenViewController> m_viewController;
    bool m_preparedByFadeIn = false;
};
