#pragma once

#include <functional>
#include <memory>
#include <vector>

class Window;
class WindowPolicy;

// Keeps the window policies, in registration order, and tells them about the
// application's launch, activation and deactivation.
class WindowManager {
public:
    static WindowManager& sharedInstance();

    void addWindowPolicy(std::unique_ptr<WindowPolicy> policy);
    const std::vector<std::unique_ptr<WindowPolicy>>& policies() const { return m_windowPolicyList; }

    void activate();
    void deactivate();
    void applicationWillFinishLaunching();

    // Orders the window just below the activity window (the main controller's
    // `window`).
    void orderBehindMainWindow(Window* window);
    void orderInFrontOfAllExceptTheFrontMostOne(Window*) {}

    // The window orderBehindMainWindow orders below: the activity window of
    // the application delegate, none before the delegate has woken.
    std::function<Window*()> mainWindow;

    WindowManager();
    ~WindowManager();

private:
    std::vector<std::unique_ptr<WindowPolicy>> m_windowPolicyList;
};
