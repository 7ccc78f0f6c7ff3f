#pragma once

#include <string>

// The on-screen message service as the engine reaches it. The application's
// message center implements it; a message held on screen keeps every other
// message away until it is dismissed.
class MessagePresenter {
public:
    virtual ~MessagePresenter() = default;

    virtual void displayMessage(const std::string& text, const std::string& identifier,
                                bool playAudioPrompt) = 0;
    virtual void displayMessage(const std::string& text, const std::string& identifier, int doNotRepeatFor,
                                bool playAudioPrompt) = 0;
    virtual void displayMessage(const std::string& text, const std::string& identifier, int doNotRepeatFor,
                                bool leaveOnScreen, bool playAudioPrompt) = 0;
    virtual void dismissMessage() = 0;
};
