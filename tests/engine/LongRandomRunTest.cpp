/*
 * Drives a whole engine through thirty simulated days of random use and checks its invariants as
 * it goes. Each simulated day is a loop of ticks: a tick advances the manual clock, sets the
 * scripted idle time, fires the activity monitor's timer and then checks every state, while one
 * random draw may add a command, a preference change, a sleep, a clock change or a relaunch. The
 * engine's calls come back through a model of the message center, the break screen and the status
 * item, which report to the same counting check. Totals at the end prove that the run reached what
 * it should exercise.
 */
#include "EngineFixture.h"

#include "engine/ActiveSubStateOfWorkingState.h"
#include "engine/BreakState.h"
#include "engine/CountdownSubStateOfWorkingState.h"
#include "engine/DisabledFor2HoursState.h"
#include "engine/DisabledFor4HoursState.h"
#include "engine/DisabledForRestOfTodayState.h"
#include "engine/DisplayStretchSubStateOfBreakState.h"
#include "engine/DisplayTipSubStateOfBreakState.h"
#include "engine/MicroBreakSubStateOfWorkingState.h"
#include "engine/SystemColors.h"
#include "engine/TakingBreakSubStateOfBreakState.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <deque>
#include <functional>
#include <iostream>
#include <map>
#include <random>
#include <sstream>
#include <string_view>

namespace {

// How long a text is kept from reappearing once shown, by the identifier the
// engine shows it under.
const std::map<std::string, int>& doNotRepeatTimes() {
    // Seconds, since they are added to the clock's time. The table is also the list of permitted
    // identifiers: present() rejects one that is missing here, and the end of the test requires
    // each entry to have been shown at least once.
    static const std::map<std::string, int> times = {
        {"informal break detected message", 120},
        {"next rest break in 1 minute message", 300},
        {"next rest break in 3 minutes message", 300},
        {"next rest break in 5 minutes message", 300},
        {"maximum of 5 minute delay reached message", 10},
        {"break start after inactivity message", 0},
        {"microbreak ends when in yellow", 0},
        {"microbreak ends when in green", 0},
        {"", 0}, // the micro-break message of the timed modes
        {"microbreak ignored message", 0},
    };
    return times;
}

// The collaborators of a long run. Messages go through a model of the message
// center: one held on screen keeps every other away until it is dismissed, and
// a text does not reappear before the time its last showing barred it for.
// The break screen and the sounds keep only what a person would notice.
class RunServices : public RecordingServices {
public:
    // Reports a broken invariant; counts every check.
    std::function<bool(bool, std::string_view)> expect;
    // The status item's redraw after a tick.
    std::function<void(BaseState&)> redrawn;
    // Must be set before the first message arrives, because present() and doNotRepeatMessage() use
    // it without a check.
    const Clock* clock{nullptr};

    // Taken from the last message shown and cleared by a dismissal or a restart. While it is true,
    // present() turns every other message away, whatever its text.
    bool held{false};
    // Follows fadeIn() and fadeOut(). The simulated person reads it too: it decides when typing
    // stops, whether the break's buttons are clicked and how often the clock is changed.
    bool breakScreenShown{false};
    int messagesShown{0};
    int messagesKeptAway{0};
    std::map<std::string, int> sounds;
    std::map<std::string, int> shownByIdentifier;

    // A new process: the message center remembers nothing.
    void restart() {
        held = false;
        // A relaunch starts in the working state, so a break screen left over from before the quit
        // would make the next fadeIn() fail.
        breakScreenShown = false;
        // Both maps have to be cleared together. With only the bars gone, a text shown shortly
        // before the quit could appear again and then fail the check against its last showing.
        earliest.clear();
        lastShown.clear();
    }
    // What the launch sequence does before the launch gap arrives.
    void doNotRepeatMessage(const std::string& text, int seconds) { earliest[text] = clock->now() + seconds; }

    void displayMessage(const std::string& text, const std::string& identifier, bool audio) override {
        // This form carries no time, so it passes 0. An identifier with another time in the table
        // fails the check in present() if it comes this way.
        present(text, identifier, 0, false, audio);
    }
    void displayMessage(const std::string& text, const std::string& identifier, int doNotRepeatFor,
                        bool audio) override {
        present(text, identifier, doNotRepeatFor, false, audio);
    }
    void displayMessage(const std::string& text, const std::string& identifier, int doNotRepeatFor,
                        bool leaveOnScreen, bool audio) override {
        present(text, identifier, doNotRepeatFor, leaveOnScreen, audio);
    }
    // Frees the screen but leaves the bars, so the dismissed text still waits out its time.
    void dismissMessage() override { held = false; }

    void playSoundWithKey(const std::string& eventKey) override { ++sounds[eventKey]; }

    void fadeIn() override {
        // Called without testing the function, unlike the redraw hook, so it must be set before
        // the engine is built.
        expect(!breakScreenShown, "the break screen is not shown twice");
        breakScreenShown = true;
    }
    void fadeOut() override {
        expect(breakScreenShown, "only a shown break screen is removed");
        breakScreenShown = false;
    }

    void updateMenuAndIconUsingState(BaseState& state) override {
        ++redraws;
        // The hook is optional; without it a redraw is just counted.
        if (redrawn)
            redrawn(state);
    }

private:
    void present(const std::string& text, const std::string& identifier, int doNotRepeatFor,
                 bool leaveOnScreen, bool) {
        // Looked up first, because the checks below read the entry and an unknown identifier has
        // none.
        auto known = doNotRepeatTimes().find(identifier);
        if (!expect(known != doNotRepeatTimes().end(), "a message the engine knows: " + identifier))
            return;
        expect(doNotRepeatFor == known->second, "the do-not-repeat time of " + identifier);
        const TimeInterval now = clock->now();
        // Bars go by text, not by identifier, so two different texts under one identifier do not
        // hold each other back.
        auto bar = earliest.find(text);
        // A text shown at second 1000 with a time of 120 is kept away at 1119.75 and shown at
        // 1120. Even a time of 0 bars a text once the clock has been set back, until the clock
        // reaches the last showing again. A message kept away changes neither map, so it does not
        // prolong its own bar.
        if (held || (bar != earliest.end() && now < bar->second)) {
            ++messagesKeptAway;
            return;
        }
        // An independent look at the same rule: it measures from the last showing and the table,
        // not from the bar.
        auto last = lastShown.find(text);
        if (last != lastShown.end())
            expect(now - last->second >= known->second,
                   "no message shown twice within its do-not-repeat time: " + identifier);
        lastShown[text] = now;
        earliest[text] = now + doNotRepeatFor;
        held = leaveOnScreen;
        ++messagesShown;
        ++shownByIdentifier[identifier];
    }

    std::map<std::string, TimeInterval> earliest;
    std::map<std::string, TimeInterval> lastShown;
};

// Thirty simulated days of a person at the computer, from a fixed seed:
// typing and idle spells, informal breaks, sleeps, the clock set forward and
// back, every command of the hot keys and menus, preference changes, and quits
// followed by a relaunch. The invariants of every state are checked after
// every tick, every command and every change.
class LongRandomRunTest : public EngineFixture {
protected:
    static constexpr int kDays = 30;
    // At four ticks a second this is 5000 seconds a day, and 600000 ticks for the whole run.
    static constexpr int kTicksPerDay = 20000; // about 80 minutes of ticking a day

    void SetUp() override {
        EngineFixture::SetUp();
        // The clock and both hooks are in place before the engine is built over these services, so
        // no call can find them empty.
        run.clock = &clock;
        run.expect = [this](bool condition, std::string_view what) { return expect(condition, what); };
        run.redrawn = [this](BaseState& state) { checkRedraw(state); };
        // The base SetUp() built an engine over the plain recorder. It goes first, since build()
        // assigns the new engine only once it is complete and two engines would otherwise share
        // one defaults object for a while.
        engine.reset();
        build(run);
    }

    // ---- invariants ----------------------------------------------------

    // Counts the check; a broken invariant is reported with where the run was.
    // The detail is only made when the check fails.
    bool expect(bool condition, std::string_view what, const std::function<std::string()>& detail = {}) {
        ++invariantsChecked;
        // The order matters: the failure count rises only when the condition is false. The first
        // 12 failures are reported; the 13th is silent and ends the loops, which run while the
        // count is at most 12.
        if (!condition && ++failures <= 12)
            ADD_FAILURE() << what << (detail ? ": " + detail() : "") << "\n  on day " << day + 1 << " at "
                          << describe(clock.now()) << ", tick " << ticks << "\n  recent: " << recent();
        // Handed back so that a caller can stop when going on would make no sense, as present()
        // does for an unknown identifier.
        return condition;
    }

    static std::string describe(TimeInterval date) {
        std::ostringstream out;
        PrintTo(Calendar::components(date), &out);
        return out.str();
    }
    std::string recent() const {
        std::string text;
        for (const std::string& action : actions)
            text += action + "; ";
        return text;
    }
    void note(std::string action) {
        // Dropping 11 characters removes the date and the space after it: "2026-03-30 00:14:24"
        // becomes "00:14:24".
        actions.push_back(describe(clock.now()).substr(11) + " " + std::move(action));
        // Keeps the last ten actions, enough to show what led up to a failure.
        if (actions.size() > 10)
            actions.pop_front();
    }

    // The keys are made once: the checks run millions of times.
    static const std::string& key(const char* name) {
        // Sorted by the pointer, not the text, which makes a lookup cheap. The argument must
        // therefore be a string literal or something else that lives on unchanged. The same text
        // at two addresses merely gets two entries. References to map elements survive later
        // insertions, so the result can be kept.
        static std::map<const char*, std::string> keys;
        auto found = keys.find(name);
        if (found == keys.end())
            found = keys.emplace(name, name).first;
        return found->second;
    }
    static int32_t param(BaseState& state, const char* name) {
        return state.valueForKey(key(name)).intValue();
    }

    std::array<BaseState*, 5> topLevelStates() {
        return {&working(), &engine->breakState(), &engine->disabledFor2HoursState(),
                &engine->disabledFor4HoursState(), &engine->disabledForRestOfTodayState()};
    }

    void checkInvariants(bool afterTick) {
        BaseState* state = engine->stateMachine().getCurrentState();
        auto tops = topLevelStates();
        // A count of 1 also rules out a null or unknown current state.
        expect(std::count(tops.begin(), tops.end(), state) == 1, "exactly one current state");
        expect(engine->stateMachine().nextResponder() == state, "the current state is on the command route");

        // The parameters of the working state are checked whichever state is current, because they
        // outlive a break or a disabled period.
        WorkingState& w = working();
        // A lowered maximum takes effect on the working state's next tick.
        const int32_t level = param(w, "activityLevel");
        // The upper bound is tested only after a tick of the working state, as a preference change
        // may just have put the maximum below the level. A level of 300 with a new maximum of 200
        // is fine until that tick.
        const int32_t maximum = param(w, "maxActivityLevel");
        expect(level >= 0, "activity level not negative");
        if (afterTick && state == &w)
            expect(level >= 0 && level <= std::max(maximum, 0), "activity level within 0 and its maximum",
                   [&] { return std::to_string(level) + " of " + std::to_string(maximum); });
        const int32_t extra = param(w, "extraTime");
        // In ticks: 5 minutes are 5 * 60 * 4 = 1200.
        expect(extra >= 0 && extra <= 1200, "delay within 0 and 5 minutes");
        expect(param(w, "elapsedTicks") >= 0, "work clock not negative");
        expect(param(w, "lastActiveTick") >= 0, "idle count not negative");
        if (afterTick && state == &w && w.parameters().contains(key("computedActivityValue"))) {
            // The comparison with its own floor is what demands a whole number; 12.5 lies in the
            // range and still fails.
            double gauge = w.valueForKey(key("computedActivityValue")).doubleValue();
            expect(gauge >= 0 && gauge <= 30 && gauge == std::floor(gauge), "activity gauge a whole 0 to 30");
        }
        if (w.parameters().contains(key("computedTimeToBreakValue")))
            expect(param(w, "computedTimeToBreakValue") >= 0, "time-to-break gauge not negative");
        const int32_t dayOfYear = param(w, "dayOfYear");
        // A value of 0 passes as well, besides the 366 days a leap year can have.
        expect(dayOfYear >= 0 && dayOfYear <= 366, "day of the year within 1 and 366");
        expect(w.getCounter() >= 0, "status cycle counter not negative");

        BreakState& b = engine->breakState();
        if (state == &w) {
            BaseState* sub = w.getCurrentSubState();
            expect(sub == &engine->activeState() || sub == &engine->countdownState() ||
                       sub == &engine->microBreakState(),
                   "the working state has one of its sub-states");
            // Limited to the moment after a tick, since a preference change can lower the waiting
            // time below the count already reached. The bound is strict: a count that reaches it
            // must have left the countdown within that same tick.
            if (afterTick && sub == &engine->countdownState()) {
                int32_t idleCount = engine->countdownState().successiveIdleTicks();
                expect(idleCount >= 0 && idleCount < param(w, "idleTimeBeforeBreak"),
                       "the countdown has not yet waited long enough");
            }
            if (afterTick && sub == &engine->microBreakState()) {
                // Typing on keeps the micro-break; the first idle tick from 91 s on ends it.
                const auto& micro = engine->microBreakState();
                expect(micro.getElapsedTicks() >= 0, "a micro-break's ticks not negative");
                // 364 ticks are 91 seconds. The limit applies to idle readings alone, because an
                // active tick may carry the micro-break beyond it.
                if (lastReadingWasIdle)
                    expect(micro.getElapsedTicks() < 364,
                           "a micro-break ends on an idle tick from 91 seconds on");
                expect(micro.getElapsedPassiveTicks() >= 0 &&
                           micro.getElapsedPassiveTicks() <= micro.getElapsedTicks(),
                       "the micro-break's idle ticks are among its ticks");
            }
        }
        if (state == &b) {
            BaseState* sub = b.getCurrentSubState();
            expect(sub == &engine->displayStretchState() || sub == &engine->displayTipState() ||
                       sub == &engine->takingBreakState(),
                   "the break state has one of its sub-states");
            // The buttons for the next and previous item are handled by the sub-states, so they
            // need this link in the route.
            expect(b.nextResponder() == sub, "the break's sub-state is on the command route");
            const int32_t duration = param(b, "currentBreakDuration");
            const int32_t observed = param(b, "currentlyObservedBreak");
            const int32_t remaining = param(b, "computedRemainingTime");
            expect(duration > 0, "a break has a length");
            // Strictly less: when the observed time reaches the duration, the break has to be over
            // within the same tick. This is checked after clock changes as well, so a clock set
            // back must not push the time below 0.
            expect(observed >= 0 && observed < duration,
                   "observed break time within 0 and the break's duration");
            expect(remaining >= 0 && remaining <= duration,
                   "remaining break time within 0 and the break's duration");
            expect(param(b, "elapsedTicksForInfo") >= 0, "the item's display time not negative");
            expect(engine->displayStretchState().completedStretches() >= 0,
                   "completed stretches not negative");
        }
        // Holds right after a command too, so the fade has to happen within the state change
        // itself and not on the following tick.
        expect(run.breakScreenShown == (state == &b),
               "the break screen shows exactly while the break is current");
        expect(!run.activityWindowVisible || state == &w, "the activity window shows only while working");
        expect(!run.held || (state == &w && w.getCurrentSubState() == &engine->microBreakState()),
               "a message is held on screen only during a micro-break");
        // Active ticks and sleeps can carry the clock past the end without a return, so the check
        // waits for an idle tick. Zero is allowed because a tick at exactly the end does not yet
        // end the state.
        if (state->isDisabled() && afterTick && lastReadingWasIdle) {
            // The cast relies on the disabled states being the only ones to answer true to
            // isDisabled().
            auto* disabled = static_cast<AbstractDisabledState*>(state);
            expect(disabled->reactivateAt() - clock.now() >= 0,
                   "a disabled state ends on the first idle tick after its time");
        }
        if (defaults->integer("activateAdaptationMode") != 0) {
            // Read from the defaults on every check, so case 19 of changePreference() must leave a
            // valid pair behind at once.
            int64_t d = defaults->integer("dayOfAdaptationPeriod");
            expect(d >= 1 && d <= defaults->integer("durationOfAdaptationPeriodInDays"),
                   "the adaptation day within the period");
        }
        // Eight ticks are two seconds. Counting ticks instead of clock time keeps the allowance
        // the same when the clock is set forward or back.
        if (afterTick && ticks - darkModeChangedAtTick >= 8)
            expect(SystemColors::textColor() == (run.dark ? Color::whiteColor() : Color::blackColor()),
                   "the status colours follow the desktop's dark mode within two seconds");
    }

    // What the application's status item does with the state after each tick.
    void checkRedraw(BaseState& state) {
        expect(&state == engine->stateMachine().getCurrentState(), "the status item shows the current state");
        // In mode 0 nothing is drawn, so there is nothing to compare and the last drawing stays as
        // it was.
        const int64_t mode = defaults->integer("statusMenuMode");
        if (mode == 0)
            return;
        // Asked first, as the status item does: a state that says it looks as
        // before must give what it gave before, or the item would go stale.
        const bool mayDiffer = state.mayAppearDifferently();
        std::optional<AttributedString> text = state.getMenuItemText();
        Image image = state.getMenuItemImage();
        const Image icon = state.getApplicationIcon();
        // The comparison needs the same state as last time; after a change of state a different
        // look is expected.
        if (!mayDiffer && &state == lastDrawn.state)
            expect(text == lastDrawn.text && image == lastDrawn.image && icon == lastDrawn.icon,
                   "a state that looks as before gives what it gave before",
                   [&] { return text ? text->string() : std::string("(none)"); });
        lastDrawn = {&state, text, image, icon};
        expect(!image.isNone(), "the status item has an image");
        expect(!icon.isNone(), "the Dock has an image");
        // Absent text fails here too: a disabled state has to supply a text and leave it empty.
        if (state.isDisabled())
            expect(text && text->string().empty(), "no status text while disabled");
        if (&state == &engine->breakState() && mode == 1 && text) {
            // A text in neither form comes back as -1 and fails the lower bound, so the format is
            // checked along with the value.
            const int32_t shown = shownTicks(text->string());
            expect(shown >= 0 && shown <= param(state, "currentBreakDuration"),
                   "the remaining time shown is within the break's duration", [&] { return text->string(); });
        }
        if (&state == &working() && mode == 1)
            expect(working().getCounter() >= 0 && working().getCounter() < 76,
                   "the status text's cycle runs 76 ticks");
    }

    // " 04:59 " or " 4′ " as ticks; -1 for anything else.
    static int32_t shownTicks(const std::string& text) {
        int minutes = 0;
        int seconds = 0;
        // " 04:59 " gives (4 * 60 + 59) * 4 = 1196 ticks. In " 4′ " the scan stops after the first
        // number and returns 1, not 2, so the second pattern gets its turn and gives 960.
        if (std::sscanf(text.c_str(), " %d:%d ", &minutes, &seconds) == 2)
            return (minutes * 60 + seconds) * 4;
        if (std::sscanf(text.c_str(), " %d\u2032 ", &minutes) == 1)
            return minutes * 240;
        return -1;
    }

    // ---- the person --------------------------------------------------

    // One heartbeat, with the idle time the desktop reports.
    void tick() {
        // A person mostly lets go of the keyboard soon after the break screen appears.
        if (run.breakScreenShown && typing && chance(1.0 / 40)) {
            // With a chance of 1 in 40 per tick the typing goes on for about ten seconds on
            // average. The pause that follows lasts 100 seconds to 10 minutes, which lets many
            // breaks run undisturbed.
            typing = false;
            spellTicks = between(400, 2400);
        }
        clock.advance(0.25);
        // The intensity is the share of ticks with a key press. A press leaves at most 0.2 seconds
        // of idle time, below the 0.25 that counts as idle; a single tick without one adds 0.25
        // and so always reads as idle.
        if (typing && unit(rng) < typingIntensity)
            idleSeconds = unit(rng) * 0.2;
        else
            idleSeconds += 0.25;
        lastReadingWasIdle = idleSeconds >= 0.25;
        // Set before the timer fires, so that the engine judges this tick by this tick's idle
        // time.
        idle.setIdleSeconds(idleSeconds);
        engine->activityMonitor().onTimer();
        ++ticks;
        // Counted under the state that the tick led to: the tick that starts a break belongs to
        // the break.
        ++ticksIn[engine->currentState().persistenceId()];
        // Comes after the tick count has risen, because the dark-mode allowance is measured with
        // it.
        checkInvariants(true);
    }

    void startSpell() {
        // Spells alternate. The run starts with typing off and no ticks left, so the very first
        // tick switches to typing.
        typing = !typing;
        double roll = unit(rng);
        // Mostly long spells of work with short pauses; now and then a pause
        // long enough to be a break of its own.
        if (typing) {
            // One roll sets both density and length. Three in ten spells are sparse, at 0.35, and
            // last 1 second to 5 minutes; the others are dense and last 5 to 50 minutes.
            typingIntensity = roll < 0.3 ? 0.35 : roll < 0.8 ? 0.9 : 1.0;
            spellTicks = roll < 0.3 ? between(4, 1200) : between(1200, 12000);
        } else {
            // In seconds: seven in ten pauses take 1 to 30, two in ten 30 to 300, and the rest 300
            // to 1200.
            spellTicks = roll < 0.7 ? between(4, 120) : roll < 0.9 ? between(120, 1200) : between(1200, 4800);
        }
    }

    // Both ends are included, and low must not exceed high, which the distribution requires.
    // Callers with a computed bound have to make sure of that.
    int between(int low, int high) { return std::uniform_int_distribution<int>(low, high)(rng); }
    // The draw lies from 0 up to but not including 1, so a probability of 0 never happens and 1
    // always does.
    bool chance(double p) { return unit(rng) < p; }

    // ---- events --------------------------------------------------------

    void command() { command(nullptr); }
    // A command, chosen at random when none is given.
    void command(const char* given) {
        struct Weighted {
            const char* selector;
            int weight;
        };
        static const Weighted commands[] = {// the hot keys
                                            {"takeBreakNow:", 6},
                                            {"skipBreak:", 6},
                                            {"endBreakNow:", 6},
                                            {"add1Minute:", 8},
                                            {"add5Minutes:", 6},
                                            {"disableForTheNext2Hours:", 2},
                                            {"bringToFront:", 4},
                                            // the menus and the break content
                                            {"disableForTheNext4Hours:", 1},
                                            {"disableForTheRestOfToday:", 1},
                                            {"reenableOstrel:", 8},
                                            {"toggleActivityMonitor:", 4},
                                            {"next:", 6},
                                            {"previous:", 6},
                                            {"displayNextStretch:", 3},
                                            {"displayPreviousStretch:", 3},
                                            {"displayNextTip:", 3},
                                            {"displayPreviousTip:", 3},
                                            {"debugSetToWarningLevel:", 2}};
        int total = 0;
        for (const Weighted& c : commands)
            total += c.weight;
        // Starts at 1 so that each command gets exactly its weight in picks out of the total of
        // 78.
        int pick = between(1, total);
        std::string selector = given ? given : "";
        // Walks down the list, taking each weight off the pick until nothing is left. Picks 1 to 6
        // choose the first entry; a pick of 7 leaves 1 after it and falls to -5 at the second,
        // "skipBreak:".
        for (const Weighted& c : commands)
            if (!given && (pick -= c.weight) <= 0) {
                selector = c.selector;
                break;
            }
        // Whether a command is handled depends on the state before it, and the command may change
        // that state, so everything needed is read now.
        BaseState* before = engine->stateMachine().getCurrentState();
        BreakState& b = engine->breakState();
        const bool working_ = before == &working();
        const bool inBreak = before == &b;
        const bool showingItems = inBreak && (b.getCurrentSubState() == &engine->displayStretchState() ||
                                              b.getCurrentSubState() == &engine->displayTipState());
        // A separate statement of who handles what. "bringToFront:" matches no branch and stays
        // unhandled, and the disable commands are not heard while already disabled, so moving from
        // two hours to four needs a re-enable in between.
        bool handles = false;
        if (selector == "takeBreakNow:" || selector == "skipBreak:" || selector == "add1Minute:" ||
            selector == "add5Minutes:" || selector == "toggleActivityMonitor:" ||
            selector == "debugSetToWarningLevel:")
            handles = working_;
        else if (selector.starts_with("disableFor"))
            handles = working_ || inBreak;
        else if (selector == "endBreakNow:" || selector.starts_with("display"))
            handles = inBreak;
        else if (selector == "next:" || selector == "previous:")
            handles = showingItems;
        else if (selector == "reenableOstrel:")
            handles = before->isDisabled();
        // The delay commands are judged against the value before them, which is lost once the
        // command has run.
        const int32_t extraBefore = param(working(), "extraTime");
        const TimeInterval now = clock.now();
        note(selector);
        const bool handled = send(selector.c_str());
        expect(handled == handles, "a command reaches exactly the states that handle it: " + selector);
        // A command that nobody took must not have harmed anything either, so the invariants are
        // still checked.
        if (!handled)
            return checkInvariants(false);

        BaseState* after = engine->stateMachine().getCurrentState();
        if (selector == "takeBreakNow:")
            expect(after == &b, "take a break now starts the break");
        if (selector == "skipBreak:" || selector == "endBreakNow:" || selector == "reenableOstrel:") {
            expect(after == &working(), selector + " returns to work");
            // Whether the break was skipped, ended early or the engine re-enabled, the work clock
            // restarts from 0.
            expect(param(working(), "elapsedTicks") == 0, selector + " starts a fresh work period");
        }
        if (selector == "add1Minute:")
            expect(param(working(), "extraTime") == std::min(extraBefore + 240, 1200),
                   "a minute more, up to 5");
        if (selector == "add5Minutes:")
            expect(param(working(), "extraTime") == std::min(extraBefore + 1200, 1200),
                   "5 minutes more, up to 5");
        if (selector == "disableForTheNext2Hours:")
            expect(after == &engine->disabledFor2HoursState() &&
                       engine->disabledFor2HoursState().reactivateAt() == now + 7200,
                   "disabled for two hours");
        if (selector == "disableForTheNext4Hours:")
            expect(after == &engine->disabledFor4HoursState() &&
                       engine->disabledFor4HoursState().reactivateAt() == now + 14400,
                   "disabled for four hours");
        if (selector == "disableForTheRestOfToday:") {
            // Noon today plus a day is always on the next calendar day.
            DateComponents noon = Calendar::components(now);
            // Adding 86400 seconds to the time itself could miss the next day: from 23:50 on 28
            // March 2026 it gives 00:50 on the 30th, as the 29th has 23 hours. From noon, an hour
            // either way stays within the next day.
            noon.hour = 12;
            noon.minute = noon.second = 0;
            noon.fraction = 0;
            DateComponents expected = Calendar::components(Calendar::date(noon) + 86400);
            expected.hour = 0;
            expected.minute = 14;
            expected.second = 24;
            // The clock moves in quarter seconds, so the present time can carry a fraction that
            // the end of the disabled period must not have.
            expected.fraction = 0;
            expect(after == &engine->disabledForRestOfTodayState() &&
                       Calendar::components(engine->disabledForRestOfTodayState().reactivateAt()) == expected,
                   "disabled until 00:14:24 of the next day");
            ++restOfTodayDisablings;
        }
        // Reached by handled commands alone, so the counts at the end stand for commands that took
        // effect, not for attempts.
        ++commandsHandled[selector];
        checkInvariants(false);
    }

    // The break screen's buttons, while it shows.
    void clickBreakContent() {
        // "next:" and "previous:" are listed twice and so are clicked twice as often as each of
        // the others: 2 in 9 against 1 in 9.
        static const char* const buttons[] = {
            "next:",           "previous:",           "next:",
            "previous:",       "displayNextStretch:", "displayPreviousStretch:",
            "displayNextTip:", "displayPreviousTip:", "endBreakNow:"};
        command(buttons[between(0, int(std::size(buttons)) - 1)]);
    }

    void changePreference() {
        WorkingState& w = working();
        BreakState& b = engine->breakState();
        auto validated = [&](const char* key, int32_t value,
                             bool (BreakState::*check)(Value&, ValidationError*)) {
            // As the preferences' bound field does: validate, then write what the check leaves.
            Value proposed(value);
            (b.*check)(proposed, nullptr);
            b.setValue(key, proposed);
        };
        // The range must match the case numbers below. Settings with several numbers come up more
        // often, and 23 and 24 fall through to the default.
        switch (between(0, 26)) {
        case 0:
            // The limits are ticks: 1200 is 5 minutes and 6000 is 25.
            w.setValue("intervalBetweenBreaks", Value(int32_t(between(1200, 6000))));
            break;
        case 1:
            w.setValue("initialIntervalBetweenBreaks", Value(int32_t(between(1200, 7200))));
            break;
        case 2:
            w.setValue("clockKeepsRunningDelay", Value(int32_t(between(4, 80))));
            break;
        case 3:
            w.setValue("clockRunsBackwardsDelay", Value(int32_t(between(20, 120))));
            break;
        case 4:
            w.setValue("idleTimeBeforeBreak", Value(int32_t(between(20, 120))));
            break;
        case 5:
        case 25:
        case 26: {
            // Often below the level reached, which then has to come down.
            const int32_t level = param(w, "activityLevel");
            w.setValue("maxActivityLevel",
                       Value(int32_t(chance(0.5) && level > 61 ? between(60, level - 1) : between(60, 960))));
            break;
        }
        case 6:
        case 7:
            w.setValue("microBreakMode", Value(int32_t(between(0, 8))));
            break;
        case 8: {
            static const char* const flags[] = {
                "showWarning1MinuteBeforeBreak",  "showWarning3MinutesBeforeBreak",
                "showWarning5MinutesBeforeBreak", "shouldDetectInformalBreak",
                "clockKeepsRunningActive",        "clockRunsBackwardsActive"};
            // The last index has to follow the length of the list, here six entries.
            w.setValue(flags[between(0, 5)], Value(chance(0.5)));
            break;
        }
        case 9:
            validated("breakDuration", between(240, 2400), &BreakState::validateBreakDuration);
            break;
        case 10:
            b.setValue("initialBreakDuration", Value(int32_t(between(240, 2400))));
            break;
        case 11:
            // Zero is among the values, so breaks without any stretches are part of the run.
            validated("numberOfStretches", between(0, 5), &BreakState::validateNumberOfStretches);
            break;
        case 12:
            validated("numberOfTips", between(0, 3), &BreakState::validateNumberOfTips);
            break;
        case 13:
            validated("ticksPerStretch", between(40, 240), &BreakState::validateTicksPerStretch);
            break;
        case 14:
            validated("ticksPerTip", between(40, 240), &BreakState::validateTicksPerTip);
            break;
        case 15:
        case 16:
            defaults->setInteger("statusMenuMode", between(0, 3));
            break;
        case 17: {
            static const char* const flags[] = {"menuBarItemDisplaySeconds",
                                                "menuBarItemShowActivityLevel",
                                                "menuBarItemShowTimeToNextBreak",
                                                "menuBarItemShowApplicationName",
                                                "bigSurCompatibilityMode",
                                                "muteInformalBreakMessage",
                                                "switchApps"};
            defaults->setBool(flags[between(0, 6)], chance(0.5));
            break;
        }
        case 18:
            defaults->setInteger("statusMenuColorRestrictedToIcon", between(0, 1));
            break;
        case 19:
            // As the configuration does when it starts an adaptation period.
            defaults->setInteger("activateAdaptationMode", 1);
            // The day goes back to 1 together with the new length. If day 7 of a longer period
            // stayed while the length became 3, the check at the end of this method would fail.
            defaults->setInteger("durationOfAdaptationPeriodInDays", between(1, 10));
            defaults->setInteger("dayOfAdaptationPeriod", 1);
            break;
        case 20:
            defaults->setInteger("activateAdaptationMode", 0);
            break;
        case 21:
        case 22:
            run.dark = !run.dark;
            // Starts the allowance of eight ticks that the colour check grants.
            darkModeChangedAtTick = ticks;
            break;
        default:
            run.applicationActive = !run.applicationActive;
            break;
        }
        // Noted before the check, so that a failure it causes lists the change among the recent
        // actions.
        note("preference change");
        ++preferenceChanges;
        checkInvariants(false);
        // Back from the preferences, the person often pauses a moment.
        if (chance(0.5)) {
            typing = false;
            spellTicks = between(4, 40);
        }
    }

    // The computer sleeps; the person is away. Usually the wake is reported.
    void sleep(double seconds, bool reportWake) {
        note("sleep " + std::to_string(int(seconds)) + " s" + (reportWake ? "" : " without a wake"));
        // The whole time passes in one step without a tick, as the timer does not run while the
        // computer sleeps.
        clock.advance(seconds);
        // Nobody types during a sleep, so the idle time grows with the clock. jumpClock() leaves
        // it alone, because a changed clock is not time spent away.
        idleSeconds += seconds;
        if (reportWake)
            engine->activityMonitor().onWake();
        ++sleeps;
        checkInvariants(false);
    }

    void jumpClock(double seconds) {
        note("clock set " + std::string(seconds < 0 ? "back " : "forward ") +
             std::to_string(int(std::abs(seconds))) + " s");
        // A negative value sets the clock back. In half the cases a wake follows, which makes the
        // engine measure a gap that never really passed or is even negative.
        clock.advance(seconds);
        ++clockJumps;
        if (chance(0.5)) {
            note("wake");
            engine->activityMonitor().onWake();
        }
        checkInvariants(false);
    }

    // Quit, a gap, and a relaunch, checking that every state's parameters,
    // the settings and the quit time come back as they were.
    void quitAndRelaunch(double gapSeconds) {
        note("quit");
        std::map<std::string, ValueDictionary> saved;
        // Kept as copies under the persistence id, because the objects themselves go away with the
        // engine.
        for (PersistableDefaults* object : engine->persistenceManager().managedObjects())
            saved[object->persistenceId()] = object->currentDefaults();
        const TimeInterval quitTime = clock.now();
        engine->writeDefaults();
        // Taken after the engine has written, so that the comparison covers the states and the
        // quit time as well as the settings.
        Defaults::Dictionary settings = defaults->persistentDomain();
        // The engine goes before the defaults, since it holds a plain pointer to them.
        engine.reset();
        defaults.reset();

        clock.advance(gapSeconds);
        idleSeconds += gapSeconds;
        // Opens the same file again, so what comes back has really been through storage.
        defaults = std::make_unique<Defaults>((folder / "defaults.plist").string());
        RegisteredDefaults::registerDefaults(*defaults, nullptr);
        run.restart();
        // A new process begins without the activity window, whatever was open at the quit.
        run.activityWindowVisible = false;
        build(run);
        // Checked before anything is loaded. The sub-state is chosen only when the launch gap is
        // delivered.
        expect(engine->stateMachine().getCurrentState() == &working() && !working().getCurrentSubState(),
               "a launch starts in the working state without a sub-state");
        engine->loadDefaults();
        expect(defaults->persistentDomain() == settings, "the settings come back after a quit");
        // Compared exactly: the stored time must not lose its quarter seconds.
        expect(engine->persistenceManager().lastQuitTime() == quitTime, "the quit time comes back");
        expect(engine->persistenceManager().managedObjects().size() == saved.size(),
               "every state is registered");
        for (PersistableDefaults* object : engine->persistenceManager().managedObjects())
            expect(object->currentDefaults() == saved[object->persistenceId()],
                   "the parameters of " + object->persistenceId() + " come back after a quit");
        // Has to come before the gap is delivered, and after restart(), which would wipe the bar
        // again.
        run.doNotRepeatMessage("Informal break detected.", 20);
        engine->deliverTimeSinceLastQuit();
        ++quits;
        note("relaunched");
        checkInvariants(false);
    }

    // One day: the computer comes on in the morning, the person works in
    // spells, and things happen now and then.
    void liveOneDay() {
        // Days beyond the 31st rely on the calendar carrying over: the last day asks for 39 March,
        // which is 8 April.
        const DateComponents morning{2026, 3, 10 + day, between(7, 9), between(0, 59), 0, 0};
        // Sleeps and clock changes may have carried the clock past the planned morning. At least
        // six hours are left then, so the night's gap stays positive.
        const TimeInterval start = std::max(Calendar::date(morning), clock.now() + 6 * 3600);
        if (day == 0) {
            // Set outright on the first day, as the fixture's clock stands at 09:00 and the
            // morning may begin earlier.
            clock.set(Calendar::date(morning));
            working().setValue("showWarning5MinutesBeforeBreak", Value(true));
            run.restart();
            run.doNotRepeatMessage("Informal break detected.", 20);
            engine->loadDefaults();
            engine->deliverTimeSinceLastQuit();
            checkInvariants(false);
        } else if (quitTonight) {
            // The evening's draw decides how the night passes: either a quit with a relaunch in
            // the morning, or a sleep that ends with a wake.
            quitAndRelaunch(start - clock.now());
        } else {
            sleep(start - clock.now(), true);
        }
        quitTonight = chance(0.5);
        // A day is cut short once too many checks have failed, and the tick total at the end then
        // shows it.
        for (int t = 0; t < kTicksPerDay && failures <= 12; ++t) {
            if (--spellTicks <= 0)
                startSpell();
            tick();
            // Per tick: the break screen's buttons, a command, a preference, a
            // sleep, the clock set (more often during a break, where a set-back
            // clock must not lengthen the break), a quit.
            const double roll = unit(rng);
            // On average one change of the clock in 2000 ticks of a break, about 8 minutes,
            // against one in 50 minutes otherwise.
            const double jumps = run.breakScreenShown ? 1.0 / 2000 : 1.0 / 12000;
            double threshold = 0;
            if (run.breakScreenShown && roll < (threshold += 1.0 / 400))
                clickBreakContent();
            else if (roll < (threshold += 1.0 / 1500))
                command();
            else if (roll < (threshold += 1.0 / 1500))
                changePreference();
            else if (roll < (threshold += 1.0 / 12000))
                sleep(between(30, 3 * 3600), chance(0.8));
            else if (roll < (threshold += jumps))
                jumpClock(chance(0.5) ? between(10, 7200) : -between(10, 3 * 3600));
            else if (roll < (threshold += 1.0 / 40000))
                quitAndRelaunch(between(5, 900));
        }
        // Many leave early now and then, and on the day the clocks change.
        const DateComponents today = Calendar::components(clock.now());
        if (chance(0.3) || (today.month == 3 && today.day == 29)) {
            // The disable commands are heard while working or in a break, so a disabled engine has
            // to be enabled first.
            if (engine->currentState().isDisabled())
                command("reenableOstrel:");
            command("disableForTheRestOfToday:");
        }
    }

    RunServices run;
    // The fixed seed makes a failure repeatable. The generator's numbers are set by the standard
    // but the distributions are not, so another standard library can lead to a different run.
    std::mt19937_64 rng{20260310};
    std::uniform_real_distribution<double> unit{0.0, 1.0};
    // A member and not a local of the test's loop, so that expect() can name the day of a failure.
    int day{0};
    long ticks{0};
    long invariantsChecked{0};
    int failures{0};
    std::deque<std::string> actions;

    bool typing{false};
    double typingIntensity{1.0};
    int spellTicks{0};
    double idleSeconds{0};
    // Set by tick() and read by the checks that hold just after an idle reading.
    bool lastReadingWasIdle{false};
    long darkModeChangedAtTick{0};
    // What the last redraw showed, and of which state.
    struct {
        BaseState* state{nullptr};
        std::optional<AttributedString> text;
        Image image;
        Image icon;
    } lastDrawn;
    bool quitTonight{false};

    std::map<std::string, int> commandsHandled;
    std::map<std::string, long> ticksIn;
    int preferenceChanges{0};
    int sleeps{0};
    int clockJumps{0};
    int quits{0};
    int restOfTodayDisablings{0};
};

} // namespace

TEST_F(LongRandomRunTest, ThirtyDaysKeepEveryStateSound) {
    // Real time, for the report alone; the simulation runs on the manual clock.
    const auto started = std::chrono::steady_clock::now();
    for (day = 0; day < kDays && failures <= 12; ++day)
        liveOneDay();
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();

    // The lookup adds a 0 when the sound was never played, so a run without breaks fails the check
    // below instead of the access.
    int breaks = run.sounds["WhenTheBreakStarts"];
    int handled = 0;
    for (const auto& [selector, count] : commandsHandled)
        handled += count;
    // Printed before the checks below, whose lookups add empty entries and would raise the number
    // of kinds.
    std::cout << kDays << " simulated days: " << ticks << " ticks, " << invariantsChecked
              << " invariants checked in " << seconds << " s; " << breaks << " breaks, " << run.messagesShown
              << " messages shown (" << run.messagesKeptAway << " kept away), " << handled
              << " commands handled of " << commandsHandled.size() << " kinds, " << preferenceChanges
              << " preference changes, " << sleeps << " sleeps, " << clockJumps << " clock jumps, " << quits
              << " quits" << std::endl;
    for (const auto& [identifier, count] : run.shownByIdentifier)
        std::cout << "  \"" << identifier << "\" shown " << count << " times" << std::endl;
    for (const auto& [state, count] : ticksIn)
        std::cout << "  " << state << ": " << count << " ticks" << std::endl;
    RecordProperty("ticks", std::to_string(ticks));
    RecordProperty("invariantsChecked", std::to_string(invariantsChecked));
    RecordProperty("seconds", std::to_string(seconds));

    // The run reached what it is meant to exercise.
    EXPECT_EQ(ticks, long(kDays) * kTicksPerDay);
    EXPECT_GE(breaks, kDays);
    for (const char* selector :
         {"takeBreakNow:", "skipBreak:", "endBreakNow:", "add1Minute:", "add5Minutes:",
          "disableForTheNext2Hours:", "disableForTheNext4Hours:", "disableForTheRestOfToday:",
          "reenableOstrel:", "toggleActivityMonitor:", "next:", "previous:", "displayNextStretch:",
          "displayPreviousStretch:", "displayNextTip:", "displayPreviousTip:", "debugSetToWarningLevel:"})
        EXPECT_GT(commandsHandled[selector], 0) << selector;
    // It is drawn like the others, so a count of 0 means that it was sent and not taken.
    EXPECT_EQ(commandsHandled["bringToFront:"], 0) << "not a command of the engine";
    EXPECT_GE(quits, kDays / 2);
    EXPECT_GE(clockJumps, kDays);
    EXPECT_GE(sleeps, kDays);
    // Without this, a message that had stopped appearing would go unnoticed, as the checks in
    // present() run only for messages that arrive.
    for (const auto& [identifier, seconds] : doNotRepeatTimes())
        EXPECT_GT(run.shownByIdentifier[identifier], 0) << "message \"" << identifier << "\"";
}
