#pragma once

#include "platform/core/Object.h"

#include <string>

class Defaults;
class MessageBackgroundView;
class MessageCustomWindow;
class TimerScheduler;

// The message window: a 600 × 500 see-through window centred on the screen
// whose content view draws the current message.
class MessageWindowController : public Object {
public:
    explicit MessageWindowController(Defaults* defaults = nullptr, TimerScheduler* scheduler = nullptr);
    ~MessageWindowController() override;

    virtual void showMessage(const std::string& text);
    virtual void fadeOutAfterDelay();
    virtual void fadeOutNow();

    const std::string& message() const { return m_message; }
    MessageCustomWindow* window() const { return m_window; }
    MessageBackgroundView* view() const { return m_view; }

private:
    void windowDidLoad();

    std::string m_message;
    MessageCustomWindow* m_window = nullptr;
    MessageBackgroundView* m_view = nullptr;
};
