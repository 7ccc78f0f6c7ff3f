#pragma once

#include "platform/core/ObserverId.h"
#include "platform/qt/Window.h"

#include <memory>
#include <string>

class Defaults;
class TimerHandle;
class TimerScheduler;

// A borderless, see-through status-level window that steps its opacity towards
// a target on a fast timer, orders itself out at zero and in again when a fade
// starts from zero, can fade out by itself after a delay, and is either
// draggable (application active) or lets clicks fall through (inactive). The
// opacity of each mode is a user default, so the preferences change it live.
class CustomWindow : public Window {
    Q_OBJECT
public:
    // Makes the window and runs its set-up, which reads the subclass's keys.
    template<typename T, typename... Args>
    static T* create(Args&&... args) {
        T* window = new T(std::forward<Args>(args)...);
        window->setUp();
        return window;
    }

    ~CustomWindow() override;

    // The opacity while the application is active (also of a fade-in) and
    // while another application is active.
    virtual std::string getAlphaPropertyKeyName() const { return "activityMonitorAlphaFront"; }
    virtual std::string getAlphaPropertyInBackgroundKeyName() const {
        return "activityMonitorAlphaBackground";
    }

    void fadeIn();
    void fadeOut();
    void fadeInFromNothing();
    void fadeOutAfter(double seconds);
    void becomeADraggableWindow();
    void becomeAnIntangibleWindow();

    bool canBecomeKeyWindow() const { return true; }
    bool canBecomeMainWindow() const { return true; }

    float currentMaxAlpha() const { return m_currentMaxAlpha; }
    float currentTargetAlpha() const { return m_currentTargetAlpha; }
    bool isFading() const { return m_timer != nullptr; }
    bool hasPendingFadeOut() const { return m_fadeOutTimer != nullptr; }

    // One step of the fade timer.
    void onTimer();

protected:
    // Opacity keys are read from `defaults`, timers run on `scheduler`; both
    // default to the program's.
    explicit CustomWindow(const Rect& contentRect = {}, Defaults* defaults = nullptr,
                          TimerScheduler* scheduler = nullptr);
    virtual void setUp();

    Defaults& defaults() const;
    float alphaForKey(const std::string& key) const;

private:
    void startTimer();
    void startFadeOutTimer(double seconds);
    void invalidateMainTimer();
    void invalidateFadeOutTimer();
    void onFadeOutTimer();
    void alphaSettingChanged();

    int m_state = 0;
    std::unique_ptr<TimerHandle> m_timer;
    std::unique_ptr<TimerHandle> m_fadeOutTimer;
    std::unique_ptr<TimerHandle> m_retiredTimer;
    std::unique_ptr<TimerHandle> m_retiredFadeOutTimer;
    float m_transparencyDelta = 0.025f;
    float m_currentMaxAlpha = 0;
    float m_currentTargetAlpha = 0;

    Defaults* m_defaults = nullptr;
    TimerScheduler* m_scheduler = nullptr;
    ObserverId m_alphaObserver{};
    bool m_observing = false;
};
