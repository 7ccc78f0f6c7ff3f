/*
 * Chooses the window's level and stacking order from whether the application is active, once the
 * policy has a window that should be visible.
 */
#include "app/BlackOutWindowPolicy.h"

#include "app/WindowManager.h"
#include "engine/PsLog.h"
#include "platform/qt/Window.h"
#include "platform/qt/WindowLevel.h"

void BlackOutWindowPolicy::adjustToNewSettings() {
    ps_log("BlackOutWindowPolicy: adjustToNewSettings active: %d shouldVisible: %d", int(isActive()),
           int(shouldBeVisible()));
    // Both branches use the window, so this check must come first. Returning early hides nothing;
    // level and order stay as they were.
    if (!shouldBeVisible() || !window())
        return;
    if (isActive()) {
        ps_log("BlackOutWindowPolicy: application  active && window should be visible -> normal level");
        window()->setLevel(WindowLevel::normal);
        WindowManager::sharedInstance().orderBehindMainWindow(window());
    } else {
        ps_log("BlackOutWindowPolicy: application not active && window should be visible -> status level");
        window()->setLevel(WindowLevel::status);
        window()->orderBack(nullptr);
    }
}
