/*
 * Passes application events on to the owned policies in registration order, and places windows
 * relative to the main one. The shared instance is created on first use and never destroyed, so
 * policies registered with it last as long as the process.
 */
#include "app/WindowManager.h"

#include "app/ActivityCustomWindow.h"
#include "app/MainController.h"
#include "app/WindowPolicy.h"
#include "platform/qt/Window.h"

WindowManager& WindowManager::sharedInstance() {
    static WindowManager* manager = new WindowManager;
    return *manager;
}

WindowManager::WindowManager()
    : mainWindow([]() -> Window* {
        // Looked up at each call rather than stored, so a controller or window that appears later
        // is found.
        MainController* controller = MainController::sharedInstance();
        return controller ? controller->window : nullptr;
    }) {}

WindowManager::~WindowManager() = default;

void WindowManager::addWindowPolicy(std::unique_ptr<WindowPolicy> policy) {
    m_windowPolicyList.push_back(std::move(policy));
}

void WindowManager::activate() {
    // A policy must not register another one from within this call, since growing the vector
    // invalidates the loop's iterators. The same holds for the two loops below.
    for (auto& policy : m_windowPolicyList)
        policy->activate();
}

void WindowManager::deactivate() {
    for (auto& policy : m_windowPolicyList)
        policy->deactivate();
}

void WindowManager::applicationWillFinishLaunching() {
    for (auto& policy : m_windowPolicyList)
        policy->applicationWillFinishLaunching();
}

void WindowManager::orderBehindMainWindow(Window* window) {
    Window* main = mainWindow ? mainWindow() : nullptr;
    if (!window || !main)
        return;
    window->orderRelativeTo(main, true);
}
