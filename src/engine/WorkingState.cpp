/*
 * Runs a work period tick by tick and decides how the status item looks meanwhile. Stored
 * parameters are copied into members by prepareParameters(), changed there by this state and its
 * sub-states, and written back by updateParameters(), which also derives the activity gauge. A
 * method that changes a member therefore reads first and writes last, or it would store old values
 * over newer ones. Each tick goes to the current sub-state between those two steps. The counter
 * raised by the ticks drives the text cycle and the blinking, and getMenuItemText() restarts it.
 */
#include "engine/WorkingState.h"

#include "engine/ActiveSubStateOfWorkingState.h"
#include "engine/ActivityWindowControl.h"
#include "engine/AdaptationManager.h"
#include "engine/ApplicationControl.h"
#include "engine/AudioPlayer.h"
#include "engine/BreakState.h"
#include "engine/CountdownSubStateOfWorkingState.h"
#include "engine/EngineContext.h"
#include "engine/MacOSXVersion.h"
#include "engine/MessagePresenter.h"
#include "engine/MicroBreakSubStateOfWorkingState.h"
#include "engine/SettingKeys.h"
#include "engine/StateMachine.h"
#include "engine/SystemColors.h"
#include "engine/TickArithmetic.h"
#include "engine/TimeManager.h"
#include "platform/core/Calendar.h"
#include "platform/core/Clock.h"
#include "platform/core/Defaults.h"
#include "platform/core/Localization.h"
#include "platform/core/TickPath.h"

#include <algorithm>
#include <cmath>

namespace {

// The parameters a tick reads and writes, resolved once.
namespace key {

// These names have to match the strings in defaultParameters(); a key spelled differently would
// miss the stored value and read the fallback given in prepareParameters().
const DictionaryKey dayOfYear("dayOfYear");
const DictionaryKey extraTime("extraTime");
const DictionaryKey clockRunsBackwardsDelay("clockRunsBackwardsDelay");
const DictionaryKey clockKeepsRunningDelay("clockKeepsRunningDelay");
const DictionaryKey elapsedTicks("elapsedTicks");
const DictionaryKey activityLevel("activityLevel");
const DictionaryKey intervalBetweenBreaks("intervalBetweenBreaks");
const DictionaryKey initialIntervalBetweenBreaks("initialIntervalBetweenBreaks");
const DictionaryKey computedActivityValue("computedActivityValue");
const DictionaryKey lastActiveTick("lastActiveTick");
const DictionaryKey idleTimeBeforeBreak("idleTimeBeforeBreak");
const DictionaryKey maxActivityLevel("maxActivityLevel");
const DictionaryKey microBreakMode("microBreakMode");
const DictionaryKey showActivityMonitor("showActivityMonitor");
const DictionaryKey showWarning5MinutesBeforeBreak("showWarning5MinutesBeforeBreak");
const DictionaryKey showWarning3MinutesBeforeBreak("showWarning3MinutesBeforeBreak");
const DictionaryKey showWarning1MinuteBeforeBreak("showWarning1MinuteBeforeBreak");
const DictionaryKey shouldDetectInformalBreak("shouldDetectInformalBreak");
const DictionaryKey clockRunsBackwardsActive("clockRunsBackwardsActive");
const DictionaryKey clockKeepsRunningActive("clockKeepsRunningActive");
const DictionaryKey computedTimeToBreakValue("computedTimeToBreakValue");

} // namespace key

// In ticks: 1200 / 4 = 300 seconds, the 5 minutes named in the message of handleExtraTimeLimits().
constexpr int32_t kMaximumExtraTime = 1200;

int32_t ticks(double seconds) {
    return TimeManager::convertSecondsToTicks(seconds);
}

} // namespace

// Registers the commands under the selector names by which senders reach them. Each handler
// captures this, so the state must stay at its address for as long as the commands can be run.
WorkingState::WorkingState() {
    addCommand(Selector("takeBreakNow:"), [this](Object* sender) { takeBreakNow(sender); });
    addCommand(Selector("skipBreak:"), [this](Object* sender) { skipBreak(sender); });
    addCommand(Selector("add1Minute:"), [this](Object* sender) { add1Minute(sender); });
    addCommand(Selector("add5Minutes:"), [this](Object* sender) { add5Minutes(sender); });
    addCommand(Selector("toggleActivityMonitor:"), [this](Object* sender) { toggleActivityMonitor(sender); });
    addCommand(Selector("disableForTheNext2Hours:"),
               [this](Object* sender) { disableForTheNext2Hours(sender); });
    addCommand(Selector("disableForTheNext4Hours:"),
               [this](Object* sender) { disableForTheNext4Hours(sender); });
    addCommand(Selector("disableForTheRestOfToday:"),
               [this](Object* sender) { disableForTheRestOfToday(sender); });
    addCommand(Selector("debugSetToWarningLevel:"),
               [this](Object* sender) { debugSetToWarningLevel(sender); });
    addCommand(Selector("debugSetLowMaximumActivityLevel:"),
               [this](Object* sender) { debugSetLowMaximumActivityLevel(sender); });
}

// Durations are given in seconds and stored in ticks: the interval of 1200 seconds becomes 4800
// ticks, the activity maximum of 120 seconds becomes 480.
ValueDictionary WorkingState::defaultParameters() const {
    ValueDictionary parameters = BaseState::defaultParameters();
    parameters.set("extraTime", int32_t(0));
    parameters.set("activityLevel", int32_t(0));
    parameters.set("elapsedTicks", int32_t(0));
    parameters.set("intervalBetweenBreaks", ticks(1200));
    parameters.set("initialIntervalBetweenBreaks", ticks(1200));
    parameters.set("clockRunsBackwardsDelay", ticks(10));
    parameters.set("clockKeepsRunningDelay", ticks(5));
    parameters.set("idleTimeBeforeBreak", ticks(15));
    parameters.set("lastActiveTick", int32_t(0));
    parameters.set("maxActivityLevel", ticks(120));
    parameters.set("showActivityMonitor", false);
    parameters.set("microBreakMode", int32_t(0));
    parameters.set("showWarning5MinutesBeforeBreak", false);
    parameters.set("showWarning3MinutesBeforeBreak", true);
    parameters.set("showWarning1MinuteBeforeBreak", true);
    parameters.set("shouldDetectInformalBreak", true);
    parameters.set("clockRunsBackwardsActive", true);
    parameters.set("clockKeepsRunningActive", true);
    return parameters;
}

OSTREL_TICK_PATH void WorkingState::prepareParameters() {
    BaseState::prepareParameters();
    // The second argument is the fallback for a parameter without a value; it is separate from the
    // starting values in defaultParameters().
    m_dayOfYear = getParamInt(key::dayOfYear, 0);
    m_extraTime = getParamInt(key::extraTime, 0);
    m_clockRunsBackwardsDelay = getParamInt(key::clockRunsBackwardsDelay, 0);
    m_clockKeepsRunningDelay = getParamInt(key::clockKeepsRunningDelay, 0);
    m_elapsedTicks = getParamInt(key::elapsedTicks, 0);
    m_activityLevel = getParamInt(key::activityLevel, 0);
    m_intervalBetweenBreaks = getParamInt(key::intervalBetweenBreaks, 0);
    m_initialIntervalBetweenBreaks = getParamInt(key::initialIntervalBetweenBreaks, 0);
    m_computedActivityValue = getParamDouble(key::computedActivityValue, 0.0);
    m_lastActiveTick = getParamInt(key::lastActiveTick, 0);
    m_idleTimeBeforeBreak = getParamInt(key::idleTimeBeforeBreak, 0);
    m_maxActivityLevel = getParamInt(key::maxActivityLevel, 0);
    m_microBreakMode = getParamInt(key::microBreakMode, 0);
    m_showActivityMonitor = getParamBool(key::showActivityMonitor, true);
    m_showWarning5MinutesBeforeBreak = getParamBool(key::showWarning5MinutesBeforeBreak, true);
    m_showWarning3MinutesBeforeBreak = getParamBool(key::showWarning3MinutesBeforeBreak, true);
    m_showWarning1MinuteBeforeBreak = getParamBool(key::showWarning1MinuteBeforeBreak, true);
    m_shouldDetectInformalBreak = getParamBool(key::shouldDetectInformalBreak, true);
    m_clockRunsBackwardsActive = getParamBool(key::clockRunsBackwardsActive, true);
    m_clockKeepsRunningActive = getParamBool(key::clockKeepsRunningActive, true);
    // Comes last because it needs both intervals as just read. The result lives only in the
    // member: updateParameters() does not store it, so it is worked out anew at each read.
    m_currentIntervalBetweenBreaks = context().adaptation->currentIntervalBetweenBreaksInTicks(
        m_initialIntervalBetweenBreaks, m_intervalBetweenBreaks);
}

OSTREL_TICK_PATH void WorkingState::updateParameters() {
    BaseState::updateParameters();
    setValue(key::dayOfYear, m_dayOfYear);
    setValue(key::extraTime, m_extraTime);
    setValue(key::elapsedTicks, m_elapsedTicks);
    setValue(key::activityLevel, m_activityLevel);
    setValue(key::intervalBetweenBreaks, m_intervalBetweenBreaks);
    setValue(key::initialIntervalBetweenBreaks, m_initialIntervalBetweenBreaks);
    setValue(key::lastActiveTick, m_lastActiveTick);
    // The longer delay has to be written before clockKeepsRunningDelay, whose keyed write may
    // raise it. With 40 and 60 in the members, the first write stores 40 and the second lifts it
    // to 60; in the other order the 40 would overwrite the raised value.
    setValue(key::clockRunsBackwardsDelay, m_clockRunsBackwardsDelay);
    setValue(key::clockKeepsRunningDelay, m_clockKeepsRunningDelay);
    setValue(key::showActivityMonitor, m_showActivityMonitor);
    setValue(key::microBreakMode, m_microBreakMode);
    setValue(key::idleTimeBeforeBreak, m_idleTimeBeforeBreak);
    setValue(key::maxActivityLevel, m_maxActivityLevel);
    setValue(key::showWarning5MinutesBeforeBreak, m_showWarning5MinutesBeforeBreak);
    setValue(key::showWarning3MinutesBeforeBreak, m_showWarning3MinutesBeforeBreak);
    setValue(key::showWarning1MinuteBeforeBreak, m_showWarning1MinuteBeforeBreak);
    setValue(key::shouldDetectInformalBreak, m_shouldDetectInformalBreak);
    setValue(key::clockKeepsRunningActive, m_clockKeepsRunningActive);
    setValue(key::clockRunsBackwardsActive, m_clockRunsBackwardsActive);

    // A gauge of no maximum (or no interval) reads 0.
    double activityValue = 0.0;
    // Scales the level to a gauge of 0 to 30, on which the zones are defined. With a maximum of
    // 480, a level of 320 gives 20, the lowest yellow value, and 480 gives 30, the danger zone.
    // Rounding lets a level slightly under the maximum reach 30 as well.
    if (m_maxActivityLevel != 0)
        activityValue = std::round(double(m_activityLevel) / double(m_maxActivityLevel) * 30.0);
    // The comparison is with the value last read, and the member itself is not changed here. A
    // caller that needs the new zone has to run prepareParameters() again.
    if (activityValue != m_computedActivityValue)
        setValue(key::computedActivityValue, activityValue);
    // The same scale of 30 for the work clock, with the fraction cut off: 2400 of 4800 ticks gives
    // 15. The product is taken in 64 bits because a large tick count times 30 can leave the 32-bit
    // range.
    int64_t timeToBreakValue = 0;
    if (m_currentIntervalBetweenBreaks != 0)
        timeToBreakValue = int64_t(m_elapsedTicks) * 30 / m_currentIntervalBetweenBreaks;
    setValue(key::computedTimeToBreakValue, clampTicks(timeToBreakValue));
}

// Intercepts one key, so that a write from outside and the one in updateParameters() both keep the
// two delays in order. This path does not pass through BaseState::setValue(), hence its own
// notify. A none value takes the ordinary route.
OSTREL_TICK_PATH void WorkingState::setValue(const DictionaryKey& key, const Value& value) {
    if (key == key::clockKeepsRunningDelay && !value.isNone()) {
        setClockKeepsRunningDelay(value.intValue());
        dic.notify(key);
        return;
    }
    BaseState::setValue(key, value);
}

// Raises the other delay but does not lower it: if that one is 40, a new delay of 60 makes both
// 60, while a new delay of 20 leaves it at 40. An absent value stays absent. The members follow at
// the next prepareParameters().
OSTREL_TICK_PATH void WorkingState::setClockKeepsRunningDelay(int32_t delay) {
    dic.set(key::clockKeepsRunningDelay, delay);
    const Value* backwards = dic.find(key::clockRunsBackwardsDelay);
    if (backwards && backwards->intValue() < delay)
        dic.set(key::clockRunsBackwardsDelay, delay);
}

void WorkingState::activate(Object*) {
    Defaults& defaults = *context().defaults;
    if (defaults.boolean("switchApps") && context().application->isActive())
        context().application->hide();
    // Read first, so a setting changed in the preferences since the last tick is kept.
    prepareParameters();
    // Cleared and stored before the sub-state is activated, so that it starts from a work clock,
    // activity level and extra time of zero.
    m_lastActiveTick = 0;
    m_elapsedTicks = 0;
    m_activityLevel = 0;
    m_extraTime = 0;
    updateParameters();
    triggerTransitionToActiveState(this);
    displayActivityWindowIfAppropriate();
    stateMachine->activateMe(this);
}

OSTREL_TICK_PATH void WorkingState::activeTick() {
    ++counter;
    prepareParameters();
    // The zones are judged from the gauge as stored by the previous update, before anything in
    // this tick can change it. They are compared with the new gauge at the end of the tick.
    bool yellowBefore = isInYellowZone();
    bool greenBefore = !yellowBefore && !isInRedZone();
    // The sub-state ticks before the idle count is cleared, so it can still see how long the pause
    // was that this activity ends.
    if (currentState)
        currentState->activeTick();
    m_lastActiveTick = 0;
    // Rises by one per active tick up to the maximum; a negative maximum counts as 0. From zero,
    // the default maximum of 480 takes 480 active ticks, or two minutes.
    m_activityLevel = std::min(addTicks(m_activityLevel, 1), std::max(m_maxActivityLevel, int32_t(0)));
    int32_t today = todaysDayOfYear();
    // Only active ticks look at the date, so a day that changes while the user is away is reported
    // with the first activity afterwards. The new number is stored by the update below, which
    // keeps the next tick from reporting it again.
    if (today != m_dayOfYear) {
        m_dayOfYear = today;
        context().adaptation->handleNewDay();
    }
    updateParameters();
    // Fetches the gauge that updateParameters() has just stored; without this the zone tests below
    // would still see the old one.
    prepareParameters();
    // A sound belongs to a step between neighbouring zones. A jump from green straight to red
    // matches neither branch and stays silent.
    if (greenBefore && isInYellowZone())
        context().audio->playSoundWhenActivityReachesWarningLevel();
    else if (yellowBefore && isInRedZone())
        context().audio->playSoundWhenActivityReachesDangerLevel();
}

OSTREL_TICK_PATH void WorkingState::passiveTick() {
    ++counter;
    prepareParameters();
    displayActivityWindowIfAppropriate();
    bool yellowBefore = isInYellowZone();
    bool redBefore = !yellowBefore && isInRedZone();
    // Unlike in activeTick(), the idle count changes before the sub-state ticks, so the delay
    // tests made there include the present tick.
    m_lastActiveTick = addTicks(m_lastActiveTick, 1);
    // Also never above the maximum, which the preferences may have lowered.
    m_activityLevel =
        std::clamp(addTicks(m_activityLevel, -1), int32_t(0), std::max(m_maxActivityLevel, int32_t(0)));
    if (currentState)
        currentState->passiveTick();
    updateParameters();
    prepareParameters();
    if (yellowBefore && isInGreenZone())
        context().audio->playSoundWhenActivityReachesDropsToSafeLevel();
    else if (redBefore && isInYellowZone())
        context().audio->playSoundWhenActivityDropsToWarningLevel();
}

// The parameter hides the ticks() helper within this method, and is already a tick count. A sleep
// long enough for an informal break starts a fresh period; a shorter one is taken off the work
// clock.
void WorkingState::sleepingTicks(int32_t ticks) {
    prepareParameters();
    if (breakState->passiveTicksQualifyAsInformalBreak(ticks)) {
        informalBreakDetected();
    } else {
        m_activityLevel = 0;
        // Credits the sleep against the time worked, stopping at zero: 3000 worked and 400 slept
        // leaves 2600, while 300 worked and 400 slept leaves 0. The difference is taken in 64
        // bits.
        int32_t elapsed = clampTicks(int64_t(m_elapsedTicks) - int64_t(ticks));
        m_elapsedTicks = elapsed < 1 ? 0 : elapsed;
        if (currentState != activeState) {
            // Has to precede the transition, since it recognises a held message by the micro-break
            // still being the current sub-state.
            dismissHeldMicroBreakMessage();
            triggerTransitionToActiveState(this);
        }
    }
    displayActivityWindowIfAppropriate();
    updateParameters();
}

// The held message goes first, or it would keep the informal break message away. The mute setting
// only changes the last argument of displayMessage(); the work period starts afresh either way.
void WorkingState::informalBreakDetected() {
    dismissHeldMicroBreakMessage();
    bool muted = context().defaults->boolean("muteInformalBreakMessage");
    const char* key = "informal break detected message";
    context().messages->displayMessage(localizedString("messages", key, "Informal break detected."), key, 120,
                                       !muted);
    activate(this);
}

void WorkingState::takeBreakNow(Object*) {
    context().application->activateIgnoringOtherApps(true);
    triggerTransitionToBreakState(this);
}

// Starts a whole new work period instead of moving the break: activate() clears the time worked
// and the extra time. The message is dismissed first because activate() makes another sub-state
// current.
void WorkingState::skipBreak(Object*) {
    dismissHeldMicroBreakMessage();
    activate(this);
}

void WorkingState::add1Minute(Object*) {
    addExtraTime(ticks(60));
}

void WorkingState::add5Minutes(Object*) {
    addExtraTime(ticks(300));
}

// Extra time adds up over repeated commands until activate() clears it. A running countdown is
// left for the active sub-state, even when the limit has swallowed the whole addition.
void WorkingState::addExtraTime(int32_t extra) {
    prepareParameters();
    m_extraTime = addTicks(m_extraTime, extra);
    handleExtraTimeLimits();
    updateParameters();
    if (currentState == countdownState)
        triggerTransitionToActiveState(this);
}

// Reaching the limit exactly is silent. Five minutes from zero gives 1200 and no message; one more
// minute gives 1440, which is cut back to 1200 and announced.
void WorkingState::handleExtraTimeLimits() {
    if (m_extraTime <= kMaximumExtraTime)
        return;
    m_extraTime = kMaximumExtraTime;
    const char* key = "maximum of 5 minute delay reached message";
    context().messages->displayMessage(
        localizedString("messages", key, "You have reached the maximum delay of 5 minutes."), key, 10, true);
}

// The parameters are read first because updateParameters() writes all the mirrors and not just
// this flag. They are read again so that the window follows the stored value.
void WorkingState::toggleActivityMonitor(Object*) {
    prepareParameters();
    m_showActivityMonitor = !m_showActivityMonitor;
    updateParameters();
    prepareParameters();
    displayActivityWindowIfAppropriate();
}

void WorkingState::disableForTheNext2Hours(Object*) {
    disableWith(disabledForNext2HoursState);
}

void WorkingState::disableForTheNext4Hours(Object*) {
    disableWith(disabledForNext4HoursState);
}

void WorkingState::disableForTheRestOfToday(Object*) {
    disableWith(disabledForRestOfTodayState);
}

// Clears the window and any message before handing over, and leaves the work clock as it stands; a
// later activate() resets it. The state passed in must already be connected, as the pointer is
// used without a test.
void WorkingState::disableWith(BaseState* disabledState) {
    context().activityWindow->hideActivityWindow();
    context().messages->dismissMessage();
    disabledState->activate(this);
}

void WorkingState::debugSetToWarningLevel(Object*) {
    prepareParameters();
    // 21 on the gauge's scale of 30 lies in the yellow zone: a maximum of 480 gives 480 / 30 * 21
    // = 336, which updateParameters() turns back into 21.
    m_activityLevel = clampTicks(int64_t(std::trunc(m_maxActivityLevel / 30.0 * 21.0)));
    updateParameters();
}

void WorkingState::debugSetLowMaximumActivityLevel(Object*) {
    prepareParameters();
    // 60 ticks are 15 seconds of activity from zero to the top of the gauge. A level already above
    // that is brought down by the next tick.
    m_maxActivityLevel = 60;
    updateParameters();
}

// Extra time pushes the break back by its full length: an interval of 4800 with 240 extra is due
// at 5040 ticks. The sum is taken in 64 bits so that it cannot wrap.
OSTREL_TICK_PATH bool WorkingState::isTimeForABreak() const {
    return int64_t(m_elapsedTicks) >= int64_t(m_extraTime) + int64_t(m_currentIntervalBetweenBreaks);
}

// The comparison is strict: with a delay of 20, an idle count of 20 is still within it and 21
// exceeds it.
OSTREL_TICK_PATH bool WorkingState::isClockKeepsRunningDelayExceeded() const {
    return m_clockKeepsRunningActive && m_lastActiveTick > m_clockKeepsRunningDelay;
}

// Has its own switch, so it can hold while the test above is switched off.
bool WorkingState::isClockRunsBackwardsDelayExceeded() const {
    return m_clockRunsBackwardsActive && m_lastActiveTick > m_clockRunsBackwardsDelay;
}

// A work clock at zero means there is no work to end. Without that condition a long absence would
// be detected again and again, since each detection restarts the period and the idle count.
OSTREL_TICK_PATH bool WorkingState::isInformalBreakPeriodExceeded() {
    return m_shouldDetectInformalBreak && m_elapsedTicks != 0 &&
           breakState->isInformalBreakPeriodExceeded(m_lastActiveTick);
}

// Judges the idle time passed in, not the count kept by the ticks. Here the limit itself
// qualifies: 60 idle ticks satisfy a setting of 60.
bool WorkingState::hasUserBeenIdleForLongEnoughToTriggerBreak(int32_t idleTicks) const {
    return m_idleTimeBeforeBreak <= idleTicks;
}

// Part seconds are dropped, so 62 ticks give 15.
int32_t WorkingState::idleTimeBeforeBreakInSeconds() const {
    return int32_t(m_idleTimeBeforeBreak * 0.25);
}

OSTREL_TICK_PATH bool WorkingState::isTimeForShowingBreakWarning(int minutes) const {
    bool switchedOn = minutes == 1   ? m_showWarning1MinuteBeforeBreak
                      : minutes == 3 ? m_showWarning3MinutesBeforeBreak
                      : minutes == 5 ? m_showWarning5MinutesBeforeBreak
                                     : false;
    if (!switchedOn)
        return false;
    // Each warning has a window one minute wide, open at the lower end. For 3 minutes it is 480 <
    // remaining <= 720 ticks, for 1 minute 0 < remaining <= 240, so nothing is due once the
    // interval is used up.
    int64_t remaining = int64_t(m_currentIntervalBetweenBreaks) - int64_t(m_elapsedTicks);
    return ticks((minutes - 1) * 60.0) < remaining && remaining <= ticks(minutes * 60.0);
}

OSTREL_TICK_PATH void WorkingState::handleBreakWarnings() {
    struct Warning {
        int minutes;
        const char* key;
        const char* text;
    };
    static const Warning warnings[] = {
        {1, "next rest break in 1 minute message", "Next rest break in 1 minute."},
        {3, "next rest break in 3 minutes message", "Next rest break in 3 minutes."},
        {5, "next rest break in 5 minutes message", "Next rest break in 5 minutes."},
    };
    // The windows do not overlap, so at most one warning fits and the order of the table does not
    // matter. No record is kept of a warning given; each call inside a window passes the message
    // on again.
    for (const Warning& warning : warnings) {
        if (isTimeForShowingBreakWarning(warning.minutes)) {
            context().messages->displayMessage(localizedString("messages", warning.key, warning.text),
                                               warning.key, 300, true);
            return;
        }
    }
}

// True for the last 20 ticks of the interval, and still true after it has run out, when the
// difference is zero or negative.
bool WorkingState::isTimeForDimming() const {
    return int64_t(m_currentIntervalBetweenBreaks) - int64_t(m_elapsedTicks) <= ticks(5);
}

// Changes the member only; the tick's closing updateParameters() stores it.
OSTREL_TICK_PATH void WorkingState::incrementParamElapsedTicks() {
    m_elapsedTicks = addTicks(m_elapsedTicks, 1);
}

void WorkingState::decrementParamElapsedTicks() {
    if (m_elapsedTicks > 0)
        --m_elapsedTicks;
}

// The sub-state becomes current before it is activated. If its activation starts another
// transition, that one stands; assigned afterwards, the pointer would be set back to the earlier
// sub-state.
void WorkingState::makeSubStateCurrent(BaseState* subState) {
    currentState = subState;
    subState->activate(this);
}

void WorkingState::triggerTransitionToActiveState(Object*) {
    makeSubStateCurrent(activeState);
}

void WorkingState::triggerTransitionToCountdownState(Object*) {
    makeSubStateCurrent(countdownState);
}

void WorkingState::triggerTransitionToMicroBreakState(Object*) {
    makeSubStateCurrent(microBreakState);
}

// Leaves currentState untouched; the next activate() puts the active sub-state back.
void WorkingState::triggerTransitionToBreakState(Object*) {
    context().activityWindow->hideActivityWindow();
    breakState->activate(this);
}

OSTREL_TICK_PATH void WorkingState::displayActivityWindowIfAppropriate() {
    if (m_showActivityMonitor)
        context().activityWindow->showActivityWindow();
    else
        context().activityWindow->hideActivityWindow();
}

void WorkingState::dismissHeldMicroBreakMessage() {
    // Limited to the micro-break so that other messages stay up. The null test matters because
    // both pointers start out null and would otherwise compare equal.
    if (currentState && currentState == microBreakState)
        context().messages->dismissMessage();
}

OSTREL_TICK_PATH int32_t WorkingState::todaysDayOfYear() {
    double now = context().clock->now();
    // The cached day covers the time from its start up to, but not including, the start of the
    // next. The initial bounds of 0 and -1 form an empty range, which makes the first call
    // compute. A clock set back past midnight falls below the lower bound and recomputes too.
    if (now < m_dayCachedFrom || now >= m_dayCachedUntil) {
        m_dayCachedFrom = Calendar::startOfDay(now);
        m_dayCachedUntil = Calendar::startOfNextDay(now);
        m_dayCached = AdaptationManager::dayOfYear(now);
    }
    return m_dayCached;
}

Color WorkingState::zoneColor(const DictionaryKey& key) {
    std::optional<Color> stored = context().defaults->color(key);
    Color color = stored ? *stored : SystemColors::textColor();
    if (MacOSXVersion::isDarkMode())
        color = color.blended(0.2, Color::whiteColor());
    return color;
}

OSTREL_TICK_PATH std::optional<AttributedString> WorkingState::getMenuItemText() {
    Defaults& defaults = *context().defaults;
    int64_t mode = defaults.integer(SettingKeys::statusMenuMode);
    // Mode 2 shows a single letter for the zone, mode 1 the full text, and other modes give no
    // text.
    if (mode == 2) {
        const char* letter = isInGreenZone() ? "G" : isInYellowZone() ? "Y" : "R";
        AttributedString text(letter);
        if (MacOSXVersion::isDarkMode())
            text.setColor(0, text.length(), Color::whiteColor());
        return text;
    }
    if (mode != 1)
        return std::nullopt;

    bool showActivityLevel = defaults.boolean(SettingKeys::menuBarItemShowActivityLevel);
    bool showTimeToNextBreak = defaults.boolean(SettingKeys::menuBarItemShowTimeToNextBreak);
    bool colorRestrictedToIcon = defaults.boolean(SettingKeys::statusMenuColorRestrictedToIcon);
    bool showApplicationName = defaults.boolean(SettingKeys::menuBarItemShowApplicationName);
    bool displaySeconds = defaults.boolean(SettingKeys::menuBarItemDisplaySeconds);
    auto format = [displaySeconds](int32_t ticks) {
        return displaySeconds ? TimeManager::formatTimeInTicksWithMinutesAndSeconds(ticks)
                              : TimeManager::formatTimeInTicksWithOnlyMinutes(ticks);
    };

    std::string text;
    const ShownFigure shown = shownFigure(showTimeToNextBreak, showApplicationName);
    switch (shown.figure) {
    case ShownFigure::TimeWorked:
        text = " " + format(shown.ticks) + " ";
        break;
    case ShownFigure::TimeToNextBreak:
        text = "[" + format(shown.ticks) + "]";
        break;
    case ShownFigure::ApplicationName:
        text = "Ostrel 5";
        break;
    }

    // Black unless the zone has a colour; a missing stored colour leaves black.
    std::optional<Color> zone;
    // Danger is the top value of the red zone and has to be tested before it. There the colour
    // alternates with clear on even counts, which makes the text blink.
    if (isInGreenZone())
        zone = defaults.color(SettingKeys::safeColor);
    else if (isInYellowZone())
        zone = defaults.color(SettingKeys::warningColor);
    else if (isInDangerZone())
        zone = counter % 2 != 0 ? defaults.color(SettingKeys::dangerColor)
                                : std::optional<Color>(Color::clearColor());
    else if (isInRedZone())
        zone = Color::systemRed();
    Color color = zone.value_or(Color::blackColor());
    if (MacOSXVersion::isDarkMode())
        color = color.blended(0.2, Color::whiteColor());
    // Replaces the zone's colour, and with it the blinking, when the level is not to be shown or
    // only the icon may carry it.
    if (!showActivityLevel || colorRestrictedToIcon)
        color = SystemColors::textColor();

    AttributedString result(text);
    result.setColor(0, result.length(), color);
    // The text for this count has already been chosen, so the last step of the cycle is still
    // shown. Only this full-text mode restarts the counter.
    if (counter >= 76)
        counter = 0;
    return result;
}

// The later phase is tested first because a count of 71 also passes the test for 51. A figure that
// is switched off leaves its share of the cycle to the one before it. An interval of 4800 with
// 3600 worked and 240 extra shows 1440 ticks, or 6 minutes.
OSTREL_TICK_PATH WorkingState::ShownFigure WorkingState::shownFigure(bool showTimeToNextBreak,
                                                                     bool showApplicationName) const {
    if (showApplicationName && counter >= 71)
        return {ShownFigure::ApplicationName, 0};
    if (showTimeToNextBreak && counter >= 51)
        return {ShownFigure::TimeToNextBreak,
                clampTicks(int64_t(m_currentIntervalBetweenBreaks) - m_elapsedTicks + m_extraTime)};
    return {ShownFigure::TimeWorked, m_elapsedTicks};
}

// Compares what the appearance depends on now with what it was at the previous call, and remembers
// the new set. Asking has an effect: a second call with nothing changed returns false. The first
// call returns true, since nothing is remembered yet.
OSTREL_TICK_PATH bool WorkingState::mayAppearDifferently() {
    AppearanceInputs inputs;
    inputs.settings = context().defaults->generation();
    // The settings that pick the time shown and its unit, read again only
    // when the settings changed.
    if (m_appearanceInputs && m_appearanceInputs->settings == inputs.settings) {
        inputs.displaySeconds = m_appearanceInputs->displaySeconds;
        inputs.showTimeToNextBreak = m_appearanceInputs->showTimeToNextBreak;
        inputs.showApplicationName = m_appearanceInputs->showApplicationName;
    } else {
        Defaults& defaults = *context().defaults;
        inputs.displaySeconds = defaults.boolean(SettingKeys::menuBarItemDisplaySeconds);
        inputs.showTimeToNextBreak = defaults.boolean(SettingKeys::menuBarItemShowTimeToNextBreak);
        inputs.showApplicationName = defaults.boolean(SettingKeys::menuBarItemShowApplicationName);
    }
    inputs.darkMode = MacOSXVersion::isDarkMode();
    inputs.activityValue = m_computedActivityValue;
    // Phase 3 marks the count at which getMenuItemText() restarts the cycle. Without it a draw
    // might not seem needed at 76, and the counter would run on.
    inputs.counterPhase = counter >= 76 ? 3 : counter >= 71 ? 2 : counter >= 51 ? 1 : 0;
    // Held at 0 outside the danger zone, so that the counter's parity does not ask for a redraw on
    // every tick.
    inputs.blink = isInDangerZone() ? counter % 2 : 0;
    // The one time the text shows now, in the unit it shows.
    const ShownFigure shown = shownFigure(inputs.showTimeToNextBreak, inputs.showApplicationName);
    // Cut to the unit on display, so ticks that leave the text alike compare equal: 248 to 251 all
    // give 62 seconds.
    inputs.timeShown = shown.ticks / (inputs.displaySeconds ? 4 : 240);
    const bool changed = m_appearanceInputs != inputs;
    m_appearanceInputs = inputs;
    return changed;
}

Color WorkingState::getAppropriateColor() {
    if (!context().defaults->boolean(SettingKeys::menuBarItemShowActivityLevel))
        return SystemColors::textColor();
    if (isInGreenZone())
        return zoneColor(SettingKeys::safeColor);
    if (isInYellowZone())
        return zoneColor(SettingKeys::warningColor);
    // Danger comes before red, of which it is a part. The icon blinks between half and full
    // opacity, whereas the text disappears on even counts.
    if (isInDangerZone()) {
        Color color = zoneColor(SettingKeys::dangerColor);
        return counter % 2 == 0 ? color.withAlpha(0.5) : color;
    }
    if (isInRedZone())
        return zoneColor(SettingKeys::dangerColor);
    return SystemColors::textColor();
}

OSTREL_TICK_PATH Image WorkingState::getMenuItemImage() {
    if (context().defaults->boolean(SettingKeys::bigSurCompatibilityMode)) {
        Image image = Image::miniIconForTransparency(1.0);
        // The system tints a template image to suit the menu bar, so the zone's colour plays no
        // part in this mode.
        image.isTemplate = true;
        return image;
    }
    return Image::miniIconForColor(getAppropriateColor());
}

// The danger zone has no icon of its own and shares the red one.
OSTREL_TICK_PATH Image WorkingState::getApplicationIcon() {
    if (isInGreenZone())
        return Image::named("ost5_macos_tahoe");
    if (isInYellowZone())
        return Image::named("Yellow");
    return Image::named("Red");
}
