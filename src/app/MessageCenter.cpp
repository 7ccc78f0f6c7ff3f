/*
 * Decides whether a message may appear, then runs the sound, the window and the speech in that
 * order. Two gates hold a message back: one left on screen blocks all others until it is
 * dismissed, and a map from each text to its earliest next showing blocks repeats. The shorter
 * overloads fill in defaults and end in the longest one.
 */
#include "app/MessageCenter.h"

#include "app/AudioManager.h"
#include "app/MessageCustomWindow.h"
#include "app/MessageWindowController.h"
#include "engine/PsLog.h"
#include "platform/core/Clock.h"
#include "platform/core/Defaults.h"
#include "platform/core/Log.h"
#include "platform/qt/SpeechSynthesizer.h"

#include <cstdio>

MessageCenter& MessageCenter::defaultCenter() {
    // Never released: its window must not outlive the application object.
    static MessageCenter* center = new MessageCenter;
    return *center;
}

MessageCenter::MessageCenter(std::unique_ptr<MessageWindowController> controller, Clock* clock,
                             Defaults* defaults)
    : m_messageWindowController(std::move(controller))
    , m_clock(clock)
    , m_defaults(defaults) {
    if (!m_messageWindowController)
        m_messageWindowController = std::make_unique<MessageWindowController>(defaults);
    OSTREL_ASSERT(m_messageWindowController != nullptr, "message window controller not properly loaded");
    OSTREL_ASSERT(m_messageWindowController->window() != nullptr, "message window is null!");

    playAudioPrompt = [] { AudioManager::sharedAudioManager().playSoundWhenMessageAppears(); };
    speak = [this](const std::string& text) {
        // The member keeps the synthesiser alive after this call returns; the next spoken message
        // replaces it.
        m_speaker = std::make_unique<SpeechSynthesizer>();
        m_speaker->startSpeakingString(text);
    };
}

// Defined here, where the types held by the unique_ptr members are complete.
MessageCenter::~MessageCenter() = default;

Clock& MessageCenter::clock() const {
    return m_clock ? *m_clock : Clock::system();
}

Defaults& MessageCenter::defaults() const {
    return m_defaults ? *m_defaults : Defaults::standard();
}

void MessageCenter::displayMessage(const std::string& text, const std::string& identifier, bool audio) {
    displayMessage(text, identifier, 0, false, audio);
}

void MessageCenter::displayMessage(const std::string& text, const std::string& identifier, int doNotRepeatFor,
                                   bool audio) {
    displayMessage(text, identifier, doNotRepeatFor, false, audio);
}

void MessageCenter::displayMessage(const std::string& text, const std::string&, int doNotRepeatFor,
                                   bool leaveOnScreen, bool audio) {
    // The message is dropped, not queued, and no time is recorded for it, so the same text can be
    // tried again after the dismissal.
    if (m_busy)
        return;
    m_speakMessage = defaults().boolean("speakMessages");
    const TimeInterval now = clock().now();
    auto stored = m_timeMessageWasLastDisplayed.find(text);
    // The stored value is the earliest time for the next showing: a text shown at 100 with a bar
    // of 30 is refused at 120 and accepted at 130.
    const TimeInterval earliest = stored == m_timeMessageWasLastDisplayed.end() ? 0.0 : stored->second;
    if (now < earliest)
        return;

    if (audio && playAudioPrompt)
        playAudioPrompt();
    ps_log("message is displayed.");
    m_messageWindowController->showMessage(text);
    if (leaveOnScreen)
        m_busy = true;
    else
        m_messageWindowController->fadeOutAfterDelay();

    if (m_speakMessage && speak) {
        char volume[64];
        std::snprintf(volume, sizeof volume, "[[volm %f]]",
                      double(static_cast<float>(defaults().real("voiceDelta"))));
        speak(volume + text);
    }
    // Reached only when the message was shown, so refused calls do not prolong the bar.
    m_timeMessageWasLastDisplayed[text] = now + doNotRepeatFor;
}

void MessageCenter::doNotRepeatMessage(const std::string& text, int seconds) {
    // Overwrites the stored time, so a shorter bar replaces a longer one.
    m_timeMessageWasLastDisplayed[text] = clock().now() + seconds;
}

void MessageCenter::dismissMessage() {
    m_busy = false;
    m_messageWindowController->fadeOutNow();
}
