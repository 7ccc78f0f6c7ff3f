/*
 * Passes each call to the shared break-screen manager; a fade-in first runs the willFadeIn hook,
 * if set.
 */
#include "app/DesktopBreakScreen.h"

#include "shortcuts/BreakScreenManager.h"

void DesktopBreakScreen::prepare() {
    BreakScreenManager::shared().prepare();
}

void DesktopBreakScreen::fadeIn() {
    if (willFadeIn)
        willFadeIn();
    BreakScreenManager::shared().fadeIn();
}

void DesktopBreakScreen::fadeOut() {
    BreakScreenManager::shared().fadeOut();
}
