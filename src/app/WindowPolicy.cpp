/*
 * Keeps the active and visible flags and calls the virtual adjustToNewSettings() after each event.
 * The flag is stored first because the reaction may read it.
 */
#include "app/WindowPolicy.h"

#include "app/WindowManager.h"
#include "engine/PsLog.h"
#include "platform/qt/Application.h"
#include "platform/qt/Window.h"

void WindowPolicy::registerWithManager() {
    // The manager takes ownership here, so the policy must be heap-allocated and registered only
    // once.
    WindowManager::sharedInstance().addWindowPolicy(std::unique_ptr<WindowPolicy>(this));
    m_isActive = Application::shared() && Application::shared()->isActive();
    // Virtual, hence called after construction, when the derived override is in place. No reaction
    // runs yet; it waits for the first event.
    m_shouldBeVisible = isInitiallyVisible();
}

void WindowPolicy::applicationWillFinishLaunching() {
    adjustToNewSettings();
}

void WindowPolicy::activate() {
    ps_log("WindowPolicy: activate");
    m_isActive = true;
    adjustToNewSettings();
}

void WindowPolicy::deactivate() {
    ps_log("WindowPolicy: deactivate");
    m_isActive = false;
    adjustToNewSettings();
}

void WindowPolicy::show() {
    m_shouldBeVisible = true;
    adjustToNewSettings();
}

void WindowPolicy::hide() {
    m_shouldBeVisible = false;
    adjustToNewSettings();
}
