#pragma once

#include "platform/core/Object.h"

#include <string>

class Defaults;
class MessageBackgroundView;
class MessageCustomWindow;
class TimerScheduler;

// The message window. A message's box sits in a 600 × 500 message area centred
// on the screen; the window covers only that box and is shaped to its rounded
// outline, so nothing of the window shows around the box, with or without a
// compositing manager.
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
    void fitWindowToTheBox();

    std::string m_message;
    MessageCustomWindow* m_window = nullptr;
    MessageBackgroundView* m_view = nullptr;
};
