/*
 * Looks up the shared application object on each call; while there is none, isActive reports false
 * and the two requests do nothing.
 */
#include "app/DesktopApplicationControl.h"

#include "platform/qt/Application.h"

bool DesktopApplicationControl::isActive() {
    Application* application = Application::shared();
    return application && application->isActive();
}

void DesktopApplicationControl::activateIgnoringOtherApps(bool flag) {
    if (Application* application = Application::shared())
        application->activateIgnoringOtherApps(flag);
}

void DesktopApplicationControl::hide() {
    if (Application* application = Application::shared())
        application->hide(nullptr);
}
