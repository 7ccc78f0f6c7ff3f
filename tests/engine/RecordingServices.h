/*
 * Lets one object serve as all the engine's outside services, so that calls made through different
 * interfaces fall into a single order a test can check. Calls flow in and become strings in the
 * event list; the message overloads meet in one private helper and the break content calls in
 * another. Answers flow back from public fields, which a test sets beforehand. Counters and flags
 * live beside the lists and are not reset with them.
 */
#pragma once

#include "engine/ActivityWindowControl.h"
#include "engine/ApplicationControl.h"
#include "engine/AudioPlayer.h"
#include "engine/BaseState.h"
#include "engine/BreakContent.h"
#include "engine/BreakScreen.h"
#include "engine/DarkModeSource.h"
#include "engine/HotKeyHints.h"
#include "engine/MainControllerProtocol.h"
#include "engine/MessagePresenter.h"

#include <algorithm>
#include <string>
#include <vector>

// Stands in for every collaborator of the engine and writes what it is asked
// into one event list, in order: "message <identifier>", "held <identifier>",
// "dismiss", "sound <event>", "fadeIn", "fadeOut", "stretches tab",
// "next stretch", "activate app", "hide app", "redraw <persistence id>" …
// Showing and hiding the activity window is only counted (it happens on every
// passive tick).
class RecordingServices : public MainControllerProtocol,
                          public MessagePresenter,
                          public AudioPlayer,
                          public ActivityWindowControl,
                          public BreakScreen,
                          public BreakContent,
                          public HotKeyHints,
                          public ApplicationControl,
                          public DarkModeSource {
public:
    // One displayed message with all its arguments. The -1 stands for a call that gave no repeat
    // limit.
    struct Message {
        std::string text;
        std::string identifier;
        int doNotRepeatFor{-1};
        bool leaveOnScreen{false};
        bool playAudioPrompt{false};
    };

    std::vector<std::string> events;
    std::vector<Message> messages;
    int activityWindowShown{0};
    int activityWindowHidden{0};
    bool activityWindowVisible{false};
    // Off by default, so that redraws do not crowd the event list. The redraw counter and the last
    // state are kept either way.
    bool recordRedraws{false};
    bool dark{false};
    bool applicationActive{false};
    std::string hints;
    // The tick stamp added to break-content events ("next stretch @121"); -1 for none.
    const int* stamp{nullptr};

    // Empties only the two lists. Window counts, redraw counts, flags and the stamp carry on, so a
    // test that needs a fresh count has to compare with an earlier one.
    void clear() {
        events.clear();
        messages.clear();
    }
    // Compares whole strings: with a stamp set, "next stretch" does not match "next stretch @121".
    int count(const std::string& event) const { return int(std::count(events.begin(), events.end(), event)); }
    bool has(const std::string& event) const { return count(event) > 0; }
    // The position of the first such event, or -1.
    int indexOf(const std::string& event) const {
        // Comparing two positions tells which event came first. The -1 of an absent event is lower
        // than any real position, so check that the event exists before comparing.
        auto found = std::find(events.begin(), events.end(), event);
        return found == events.end() ? -1 : int(found - events.begin());
    }

    // MainControllerProtocol
    void resetActivityMonitorPositionRightBottom(Object*) override {
        events.push_back("reset activity position");
    }
    void showSetupAssistant(Object*) override { events.push_back("setup assistant"); }
    // Leaves no event, so tests cannot see this call.
    void disableMenuShortcuts() override {}
    void updateMenuAndIconUsingState(BaseState& state) override {
        // Only the address is kept, so the state has to be alive when a test looks at it.
        lastRedrawn = &state;
        ++redraws;
        if (recordRedraws)
            events.push_back("redraw " + state.persistenceId());
    }
    void bringToFront(Object*) override { events.push_back("bring to front"); }
    BaseState* lastRedrawn{nullptr};
    int redraws{0};

    // MessagePresenter
    void displayMessage(const std::string& text, const std::string& identifier,
                        bool playAudioPrompt) override {
        // Fills in what this overload is not given: no repeat limit and not left on screen.
        record({text, identifier, -1, false, playAudioPrompt});
    }
    void displayMessage(const std::string& text, const std::string& identifier, int doNotRepeatFor,
                        bool playAudioPrompt) override {
        record({text, identifier, doNotRepeatFor, false, playAudioPrompt});
    }
    // The repeat limit is noted, not applied: a message sent twice within it is recorded twice.
    void displayMessage(const std::string& text, const std::string& identifier, int doNotRepeatFor,
                        bool leaveOnScreen, bool playAudioPrompt) override {
        record({text, identifier, doNotRepeatFor, leaveOnScreen, playAudioPrompt});
    }
    void dismissMessage() override { events.push_back("dismiss"); }

    // AudioPlayer
    void playSoundWithKey(const std::string& eventKey) override { events.push_back("sound " + eventKey); }

    // ActivityWindowControl
    void showActivityWindow() override {
        // Counts calls, not changes: two shows in a row add 2, while the flag simply stays true.
        ++activityWindowShown;
        activityWindowVisible = true;
    }
    void hideActivityWindow() override {
        ++activityWindowHidden;
        activityWindowVisible = false;
    }

    // BreakScreen
    void prepare() override { events.push_back("prepare"); }
    void fadeIn() override { events.push_back("fadeIn"); }
    void fadeOut() override { events.push_back("fadeOut"); }

    // BreakContent
    void showStretchesTab() override { stamped("stretches tab"); }
    void showTipsTab() override { stamped("tips tab"); }
    void showTakingBreakTab() override { stamped("taking break tab"); }
    void showNextStretch() override { stamped("next stretch"); }
    void showPreviousStretch() override { stamped("previous stretch"); }
    void showNextTip() override { stamped("next tip"); }
    void showPreviousTip() override { stamped("previous tip"); }

    // HotKeyHints
    std::string getCountDownMessageForCurrentSettings() override { return hints; }

    // ApplicationControl
    bool isActive() override { return applicationActive; }
    // Changes what isActive answers next, so the engine sees the effect of its own call. The
    // argument is ignored.
    void activateIgnoringOtherApps(bool) override {
        applicationActive = true;
        events.push_back("activate app");
    }
    void hide() override {
        applicationActive = false;
        events.push_back("hide app");
    }

    // DarkModeSource
    bool isDarkMode() override {
        // Counting the reads shows whether an answer came from here or from a cache in front of
        // it.
        ++darkModeReads;
        return dark;
    }
    int darkModeReads{0};

private:
    // Adds one entry to each list. The event is built first because the move on the next line may
    // leave the identifier empty.
    void record(Message message) {
        events.push_back((message.leaveOnScreen ? "held " : "message ") + message.identifier);
        messages.push_back(std::move(message));
    }
    // The stamp is read through its pointer at the moment of the event, so it follows a counter
    // that the test keeps changing. With 121 behind it, "next tip" becomes "next tip @121"; 0 is
    // stamped too, while a null pointer or a negative number leaves the event bare.
    void stamped(const std::string& event) {
        events.push_back(stamp && *stamp >= 0 ? event + " @" + std::to_string(*stamp) : event);
    }
};
