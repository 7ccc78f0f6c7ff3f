#pragma once

#include <QPointer>

class Window;

// Decides a window's level and placement from two facts: whether the
// application is active and whether the window should be visible. Registers
// itself with the shared WindowManager, which tells it about launch,
// activation and deactivation.
class WindowPolicy {
public:
    // Makes the policy and registers it; the manager owns it from then on.
    template<typename T, typename... Args>
    static T* create(Args&&... args) {
        auto* policy = new T(std::forward<Args>(args)...);
        policy->registerWithManager();
        return policy;
    }

    virtual ~WindowPolicy() = default;

    virtual bool isInitiallyVisible() const { return false; }
    void applicationWillFinishLaunching();
    void activate();
    void deactivate();
    void show();
    void hide();
    // The policy's reaction; nothing in the base.
    virtual void adjustToNewSettings() {}

    Window* window() const { return m_window.data(); }
    void setWindow(Window* window) { m_window = window; }
    bool isActive() const { return m_isActive; }
    bool shouldBeVisible() const { return m_shouldBeVisible; }

protected:
    WindowPolicy() = default;

private:
    void registerWithManager();

    QPointer<Window> m_window;
    bool m_isActive = false;
    bool m_shouldBeVisible = false;
};
