#include "app/DesktopBreakScreen.h"

#include "shortcuts/BreakScreenManager.h"

void DesktopBreakScreen::prepare() {
    BreakScreenManager::shared().prepare();
}

void DesktopBreakScreen::fadeIn() {
    BreakScreenManager::shared().fadeIn();
}

void DesktopBreakScreen::fadeOut() {
    BreakScreenManager::shared().fadeOut();
}
