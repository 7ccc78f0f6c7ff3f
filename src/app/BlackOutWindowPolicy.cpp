#include "app/BlackOutWindowPolicy.h"

#include "app/DebugLog.h"
#include "app/WindowManager.h"
#include "platform/qt/Window.h"
#include "platform/qt/WindowLevel.h"

#include <string>

void BlackOutWindowPolicy::adjustToNewSettings() {
    DebugLog::write("BlackOutWindowPolicy: adjustToNewSettings active: " + std::to_string(int(isActive())) +
                    " shouldVisible: " + std::to_string(int(shouldBeVisible())));
    if (!shouldBeVisible() || !window())
        return;
    if (isActive()) {
        DebugLog::write(
            "BlackOutWindowPolicy: application  active && window should be visible -> normal level");
        window()->setLevel(WindowLevel::normal);
        WindowManager::sharedInstance().orderBehindMainWindow(window());
    } else {
        DebugLog::write(
            "BlackOutWindowPolicy: application not active && window should be visible -> status level");
        window()->setLevel(WindowLevel::status);
        window()->orderBack(nullptr);
    }
}
