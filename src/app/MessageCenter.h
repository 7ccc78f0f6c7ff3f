#pragma once

#include "engine/MessagePresenter.h"
#include "platform/core/TimeInterval.h"

#include <functional>
#include <map>
#include <memory>
#include <string>

class Clock;
class Defaults;
class MessageWindowController;
class SpeechSynthesizer;

// The one service that shows short on-screen messages. A message fades in,
// and fades out 10 s later unless it is left on screen until dismissed. Each
// text can be barred from reappearing for some seconds; a message can be
// announced by the message sound and read aloud.
class MessageCenter : public MessagePresenter {
public:
    static MessageCenter& defaultCenter();

    // The window controller, clock and settings are the program's unless given.
    explicit MessageCenter(std::unique_ptr<MessageWindowController> controller = nullptr,
                           Clock* clock = nullptr, Defaults* defaults = nullptr);
    ~MessageCenter() override;

    void displayMessage(const std::string& text, const std::string& identifier,
                        bool playAudioPrompt) override;
    void displayMessage(const std::string& text, const std::string& identifier, int doNotRepeatFor,
                        bool playAudioPrompt) override;
    // The identifier plays no part: the bookkeeping is keyed by the text.
    void displayMessage(const std::string& text, const std::string& identifier, int doNotRepeatFor,
                        bool leaveOnScreen, bool playAudioPrompt) override;
    // Bars the text for some seconds without showing anything.
    void doNotRepeatMessage(const std::string& text, int seconds);
    void dismissMessage() override;

    bool isBusy() const { return m_busy; }
    MessageWindowController& messageWindowController() const { return *m_messageWindowController; }

    // Plays the message sound (when switched on); the audio manager's unless replaced.
    std::function<void()> playAudioPrompt;
    // Speaks a text that starts with the volume command; a new synthesiser of
    // the system voice for each message unless replaced.
    std::function<void(const std::string& text)> speak;

private:
    Clock& clock() const;
    Defaults& defaults() const;

    std::unique_ptr<MessageWindowController> m_messageWindowController;
    std::map<std::string, TimeInterval> m_timeMessageWasLastDisplayed;
    bool m_busy = false;
    bool m_speakMessage = false;
    std::unique_ptr<SpeechSynthesizer> m_speaker;
    Clock* m_clock = nullptr;
    Defaults* m_defaults = nullptr;
};
