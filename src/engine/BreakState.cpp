/*
 * Runs a break from its opening sound to the hand-over to the working state or a disabled state.
 * activate zeroes the count, asks the adaptation for the length and enters the stretch phase; from
 * then on passive ticks and sleep add to the count until it reaches that length. The current
 * sub-state gets its passive ticks from here and is the next responder for commands. The
 * validators keep stretches, tips and break length compatible by replacing a proposal beyond the
 * limit with the limit itself.
 */
#include "engine/BreakState.h"

#include "engine/AdaptationManager.h"
#include "engine/ApplicationControl.h"
#include "engine/AudioPlayer.h"
#include "engine/BreakContent.h"
#include "engine/BreakScreen.h"
#include "engine/DisplayStretchSubStateOfBreakState.h"
#include "engine/DisplayTipSubStateOfBreakState.h"
#include "engine/EngineContext.h"
#include "engine/MacOSXVersion.h"
#include "engine/MessagePresenter.h"
#include "engine/SettingKeys.h"
#include "engine/StateMachine.h"
#include "engine/SystemColors.h"
#include "engine/TakingBreakSubStateOfBreakState.h"
#include "engine/TickArithmetic.h"
#include "engine/TimeManager.h"
#include "platform/core/Defaults.h"
#include "platform/core/Localization.h"
#include "platform/core/TickPath.h"

#include <algorithm>

namespace {

// The parameters a tick reads and writes, resolved once.
namespace key {

// The spelling has to match the names other code stores under: a key that is not found reads as
// its fallback, without an error.
const DictionaryKey breakDuration("breakDuration");
const DictionaryKey initialBreakDuration("initialBreakDuration");
const DictionaryKey currentBreakDuration("currentBreakDuration");
const DictionaryKey currentlyObservedBreak("currentlyObservedBreak");
const DictionaryKey ticksPerStretch("ticksPerStretch");
const DictionaryKey numberOfStretches("numberOfStretches");
const DictionaryKey ticksPerTip("ticksPerTip");
const DictionaryKey numberOfTips("numberOfTips");
const DictionaryKey elapsedTicksForInfo("elapsedTicksForInfo");
const DictionaryKey maxTicksForInfo("maxTicksForInfo");
const DictionaryKey computedRemainingTime("computedRemainingTime");
const DictionaryKey forceBreak("forceBreak");
const DictionaryKey localizedAdaptationPeriodText("localizedAdaptationPeriodText");

} // namespace key

// At the heartbeat's 0.25 s per tick, 300 seconds are 1200 ticks.
int32_t ticks(double seconds) {
    return TimeManager::convertSecondsToTicks(seconds);
}

// Lookup keys and English wording for one refusal. Only the title names its table; refuse looks up
// the message in "errors".
struct ErrorTexts {
    const char* titleTable;
    const char* titleKey;
    const char* title;
    const char* messageKey;
    const char* message;
};

const ErrorTexts kStretchTime{
    "messages", "stretch time does not fit error title",
    "At this length, this many stretches will not fit into your break.",
    "stretch time does not fit error message",
    "Your current break duration is not long enough to display this many stretches of this duration. The "
    "length "
    "of each of stretch will be set to the maximum length that still fits into your current break "
    "duration.\n\nIf you want to further lengthen the time for each stretch, consider increasing the break "
    "duration, reducing the number of stretches, or to reduce the number or duration of the tips."};

const ErrorTexts kTipTime{
    "errors", "tip is too long to fit error title",
    "At this length, this many tips will not fit into your break.", "tip is too long to fit error message",
    "Your current break duration is not long enough to display this many tips of this duration. The length "
    "of "
    "each of tip will be set to the maximum length that still fits into your current break duration.\n\nIf "
    "you "
    "want to further lengthen the time that each tip is displayed, consider increasing the break duration, "
    "reducing the number of tips, or to reduce the number or duration of the stretches."};

const ErrorTexts kNumberOfTips{
    "errors", "too many tips to fit title", "This many tips will not fit into your break.",
    "too many tips to fit message",
    "Your current break duration is not long enough to display this many tips. The number of tips will be "
    "set to "
    "the maximum number of tips that fit into your current break duration.\n\nIf you want to see additional "
    "tips "
    "consider increasing the break duration, shortening the duration of each tip or reducing the number of "
    "stretches or their duration to make more time for the tips."};

const ErrorTexts kNumberOfStretches{
    "errors", "too many stretches to fit title", "This many stretches will not fit into your break.",
    "too many stretches to fit message",
    "Your current break duration is not long enough to perform this many stretches. The number of stretches "
    "will "
    "be set to the maximum number of stretches that fit into your current break duration.\n\nIf you want to "
    "perform more stretches consider increasing the break duration, shortening the duration of each stretch "
    "or "
    "reducing the number of tips or their duration to make more time for the stretches."};

// The one limit here that is a minimum: the proposal is raised to it, not lowered.
const ErrorTexts kBreakDuration{
    "errors", "break duration too short to fit error title",
    "The break duration that you have selected is too short to fit in your stretches and tips.",
    "break duration too short to fit error message",
    "The break duration will be set to the shortest interval that can still fit all your stretches and "
    "tips.\n\nIf you want to set a shorter break duration, you need to first change your stretch and tip "
    "settings to take up less time."};

// Replaces the proposed value by the limit and describes why.
bool refuse(Value& proposed, int32_t limit, const ErrorTexts& texts, ValidationError* error) {
    // The proposal is overwritten even when error is null, so the limit reaches the caller either
    // way.
    proposed = Value(limit);
    if (error) {
        *error = ValidationError{};
        error->localizedDescription = localizedString(texts.titleTable, texts.titleKey, texts.title);
        error->localizedRecoverySuggestion = localizedString("errors", texts.messageKey, texts.message);
    }
    return false;
}

// Stores the value back as a 32-bit integer, so a proposal of another kind leaves as the number
// that was checked.
bool accept(Value& proposed, int32_t value) {
    proposed = Value(value);
    return true;
}

} // namespace

BreakState::BreakState() {
    addCommand(Selector("endBreakNow:"), [this](Object* sender) { endBreakNow(sender); });
    addCommand(Selector("disableForTheNext2Hours:"),
               [this](Object* sender) { disableForTheNext2Hours(sender); });
    addCommand(Selector("disableForTheNext4Hours:"),
               [this](Object* sender) { disableForTheNext4Hours(sender); });
    addCommand(Selector("disableForTheRestOfToday:"),
               [this](Object* sender) { disableForTheRestOfToday(sender); });
    addCommand(Selector("displayNextStretch:"), [this](Object* sender) { displayNextStretch(sender); });
    addCommand(Selector("displayPreviousStretch:"),
               [this](Object* sender) { displayPreviousStretch(sender); });
    addCommand(Selector("displayNextTip:"), [this](Object* sender) { displayNextTip(sender); });
    addCommand(Selector("displayPreviousTip:"), [this](Object* sender) { displayPreviousTip(sender); });
}

// The default break has room to spare: 3 stretches and 1 tip of 30 s take 120 of the 300 s.
// elapsedTicksForInfo and maxTicksForInfo have no entry here and read as 0 until one is written.
ValueDictionary BreakState::defaultParameters() const {
    ValueDictionary parameters = BaseState::defaultParameters();
    parameters.set("breakDuration", ticks(300));
    parameters.set("initialBreakDuration", ticks(300));
    parameters.set("currentBreakDuration", ticks(300));
    parameters.set("computedRemainingTime", ticks(300));
    parameters.set("numberOfStretches", int32_t(3));
    parameters.set("numberOfTips", int32_t(1));
    parameters.set("currentlyObservedBreak", int32_t(0));
    parameters.set("ticksPerStretch", ticks(30));
    parameters.set("ticksPerTip", ticks(30));
    parameters.set("localizedAdaptationPeriodText", "");
    parameters.set("forceBreak", int32_t(0));
    return parameters;
}

void BreakState::prepareParameters() {
    BaseState::prepareParameters();
    m_breakDuration = getParamInt(key::breakDuration, 0);
    m_initialBreakDuration = getParamInt(key::initialBreakDuration, 0);
    m_currentBreakDuration = getParamInt(key::currentBreakDuration, 0);
    m_currentlyObservedBreak = getParamInt(key::currentlyObservedBreak, 0);
    m_ticksPerStretch = getParamInt(key::ticksPerStretch, 0);
    m_numberOfStretches = getParamInt(key::numberOfStretches, 0);
    m_ticksPerTip = getParamInt(key::ticksPerTip, 0);
    m_numberOfTips = getParamInt(key::numberOfTips, 0);
    m_elapsedTicksForInfo = getParamInt(key::elapsedTicksForInfo, 0);
    m_maxTicksForInfo = getParamInt(key::maxTicksForInfo, 0);
    // Falls back to m_breakDuration, which therefore has to be read first.
    m_computedRemainingTime = getParamInt(key::computedRemainingTime, m_breakDuration);
    m_forceBreak = getParamInt(key::forceBreak, 0);
    m_localizedAdaptationPeriodText = getParamString(key::localizedAdaptationPeriodText);
}

// Writes its own entries through setValue, so observers of each key and of the description are
// notified. initialBreakDuration is left out: the break reads it but does not change it.
void BreakState::updateParameters() {
    BaseState::updateParameters();
    setValue(key::localizedAdaptationPeriodText, m_localizedAdaptationPeriodText);
    setValue(key::forceBreak, m_forceBreak);
    setValue(key::breakDuration, m_breakDuration);
    setValue(key::currentBreakDuration, m_currentBreakDuration);
    setValue(key::currentlyObservedBreak, m_currentlyObservedBreak);
    // Worked out from the count, not from m_computedRemainingTime, which takes the new value at
    // the next prepareParameters. With 1200 ticks due and 1000 observed the entry is 200; 64 bits
    // keep the subtraction from wrapping.
    setValue(key::computedRemainingTime,
             clampTicks(int64_t(m_currentBreakDuration) - m_currentlyObservedBreak));
    setValue(key::elapsedTicksForInfo, m_elapsedTicksForInfo);
    setValue(key::ticksPerStretch, m_ticksPerStretch);
    setValue(key::numberOfStretches, m_numberOfStretches);
    setValue(key::ticksPerTip, m_ticksPerTip);
    setValue(key::numberOfTips, m_numberOfTips);
    setValue(key::maxTicksForInfo, m_maxTicksForInfo);
}

// Starts a new break. The fields are loaded before they are changed, so the updateParameters that
// follows writes back current settings and not leftovers of the last break.
void BreakState::activate(Object*) {
    EngineContext& services = context();
    services.audio->playSoundWhenTheBreakStarts();
    if (services.defaults->boolean("switchApps"))
        services.application->activateIgnoringOtherApps(true);
    services.messages->dismissMessage();
    prepareParameters();
    m_currentlyObservedBreak = 0;
    // Lies between the initial and the target duration while the adaptation runs, else it is the
    // target. Ticks do not work it out again, so a day change leaves a running break alone.
    m_currentBreakDuration =
        services.adaptation->currentBreakDuration(m_initialBreakDuration, m_breakDuration);
    m_localizedAdaptationPeriodText = services.adaptation->adaptationPeriodText();
    updateParameters();
    // Reading back loads m_computedRemainingTime with the value just stored, here the full length,
    // so the menu text does not show the rest of the previous break.
    prepareParameters();
    triggerTransitionToDisplayStretchState(this);
    updateParameters();
    services.breakScreen->fadeIn();
    stateMachine->activateMe(this);
}

// The count goes up before the sub-state runs and the end is tested after it, so a break of 1200
// ticks ends on its 1200th tick and the sub-state still receives that one.
void BreakState::passiveTick() {
    prepareParameters();
    m_currentlyObservedBreak = addTicks(m_currentlyObservedBreak, 1);
    if (currentState)
        currentState->passiveTick();
    if (m_currentlyObservedBreak >= m_currentBreakDuration)
        triggerTransitionToWorkingState(this);
    // Also runs after the hand-over, so the dictionary keeps the final count.
    updateParameters();
}

// Adds sleep to the break. With 200 of 1200 ticks observed, a sleep of 600 gives 800 and moves to
// the plain break phase, skipping what is left of stretches and tips; a sleep of 1000 or more ends
// the break.
void BreakState::sleepingTicks(int32_t ticks) {
    prepareParameters();
    // A clock set back gives a negative gap, which is no break time at all.
    // Taken without wrapping: a long sleep saturates and ends the break.
    m_currentlyObservedBreak = addTicks(m_currentlyObservedBreak, std::max(ticks, int32_t(0)));
    updateParameters();
    if (m_currentlyObservedBreak < m_currentBreakDuration)
        triggerTransitionToTakingBreakState(this);
    else
        triggerTransitionToWorkingState(this);
}

// Shared end of a break that ran its length, was slept through or was ended by command.
void BreakState::triggerTransitionToWorkingState(Object*) {
    context().audio->playSoundWhenTheBreakEnds();
    context().breakScreen->fadeOut();
    workingState->activate(this);
}

// Sets currentState before the activation, because a phase may call another trigger from within
// activate. That nested call sets currentState itself, and setting it afterwards here would undo
// the change; for the same reason the responder is taken from currentState, not subState.
void BreakState::makeSubStateCurrent(BaseState* subState) {
    currentState = subState;
    subState->activate(this);
    // The activation may have passed straight on to the next phase.
    setNextResponder(currentState);
}

// Each trigger selects its tab before the sub-state activates, so a phase that passes straight on
// leaves the later phase's tab in front.
void BreakState::triggerTransitionToDisplayStretchState(Object*) {
    context().breakContent->showStretchesTab();
    makeSubStateCurrent(displayStretchState);
}

void BreakState::triggerTransitionToDisplayTipState(Object*) {
    context().breakContent->showTipsTab();
    makeSubStateCurrent(displayTipState);
}

void BreakState::triggerTransitionToTakingBreakState(Object*) {
    context().breakContent->showTakingBreakTab();
    makeSubStateCurrent(takingBreakState);
}

void BreakState::endBreakNow(Object* sender) {
    triggerTransitionToWorkingState(sender);
}

void BreakState::disableForTheNext2Hours(Object*) {
    disableWith(disabledForNext2HoursState);
}

void BreakState::disableForTheNext4Hours(Object*) {
    disableWith(disabledForNext4HoursState);
}

void BreakState::disableForTheRestOfToday(Object*) {
    disableWith(disabledForRestOfTodayState);
}

// Leaves the break without the sound that marks its regular end.
void BreakState::disableWith(BaseState* disabledState) {
    context().breakScreen->fadeOut();
    disabledState->activate(this);
}

// Restarts the time of the item now shown. The zero is stored at once, because the next tick's
// prepareParameters would otherwise reload the old count.
void BreakState::afterStepping() {
    m_elapsedTicksForInfo = 0;
    updateParameters();
}

void BreakState::displayNextStretch(Object*) {
    context().breakContent->showNextStretch();
    afterStepping();
}

void BreakState::displayPreviousStretch(Object*) {
    context().breakContent->showPreviousStretch();
    afterStepping();
}

void BreakState::displayNextTip(Object*) {
    context().breakContent->showNextTip();
    afterStepping();
}

void BreakState::displayPreviousTip(Object*) {
    context().breakContent->showPreviousTip();
    afterStepping();
}

// Changes the field only, so a call belongs between the prepareParameters and updateParameters of
// a tick; a later prepareParameters without a write would discard it.
void BreakState::incrementParamElapsedTicksForInfo() {
    m_elapsedTicksForInfo = addTicks(m_elapsedTicksForInfo, 1);
}

// The working state asks on each of its ticks: only the break's length is read
// then, not the whole parameter set. The break reads them all when it starts
// and on each of its own ticks, so nothing it does rests on this read.
OSTREL_TICK_PATH bool BreakState::isInformalBreakPeriodExceeded(int32_t ticks) {
    m_currentBreakDuration = getParamInt(key::currentBreakDuration, 0);
    // Reaching the length is enough: for a break of 1200 ticks, 1200 qualify and 1199 do not.
    return m_currentBreakDuration <= ticks;
}

bool BreakState::passiveTicksQualifyAsInformalBreak(int32_t ticks) {
    return isInformalBreakPeriodExceeded(ticks);
}

// Caps a stretch at the time the tips leave, shared among the stretches. The parameters are read
// first, since a setting may have been written after the last tick.
bool BreakState::validateTicksPerStretch(Value& proposed, ValidationError* error) {
    prepareParameters();
    int32_t value = proposed.intValue();
    // Without stretches any length is accepted, and the division below does not meet a zero.
    if (m_numberOfStretches == 0)
        return accept(proposed, value);
    // A 1200-tick break with 1 tip of 120 leaves 1080 for 3 stretches, so the limit is 360 and a
    // proposal of 400 becomes 360. The products are taken in 64 bits, as two 32-bit factors can
    // overflow.
    int32_t limit = clampTicks((int64_t(m_breakDuration) - int64_t(m_ticksPerTip) * m_numberOfTips) /
                               m_numberOfStretches);
    if (value >= limit)
        return refuse(proposed, limit, kStretchTime, error);
    return accept(proposed, value);
}

bool BreakState::validateTicksPerTip(Value& proposed, ValidationError* error) {
    prepareParameters();
    int32_t value = proposed.intValue();
    if (m_numberOfTips == 0)
        return accept(proposed, value);
    // The mirror image of the stretch limit: 3 stretches of 120 leave 840 of 1200 ticks, all of it
    // for a single tip.
    int32_t limit = clampTicks((int64_t(m_breakDuration) - int64_t(m_ticksPerStretch) * m_numberOfStretches) /
                               m_numberOfTips);
    if (value >= limit)
        return refuse(proposed, limit, kTipTime, error);
    return accept(proposed, value);
}

bool BreakState::validateNumberOfTips(Value& proposed, ValidationError* error) {
    prepareParameters();
    int32_t value = proposed.intValue();
    // Tips of no length always fit.
    if (m_ticksPerTip == 0)
        return accept(proposed, value);
    // The time left is divided by the length instead of the count: 840 ticks hold 7 tips of 120,
    // and a proposal of 10 becomes 7.
    int32_t limit = clampTicks((int64_t(m_breakDuration) - int64_t(m_ticksPerStretch) * m_numberOfStretches) /
                               m_ticksPerTip);
    if (value >= limit)
        return refuse(proposed, limit, kNumberOfTips, error);
    return accept(proposed, value);
}

bool BreakState::validateNumberOfStretches(Value& proposed, ValidationError* error) {
    prepareParameters();
    int32_t value = proposed.intValue();
    // Stretches of no length always fit.
    if (m_ticksPerStretch == 0)
        return accept(proposed, value);
    // With 1 tip and 120 ticks per item, 1080 ticks hold 9 stretches; a fraction is dropped, so a
    // part of a stretch does not count.
    int32_t limit =
        clampTicks((int64_t(m_breakDuration) - int64_t(m_ticksPerTip) * m_numberOfTips) / m_ticksPerStretch);
    if (value >= limit)
        return refuse(proposed, limit, kNumberOfStretches, error);
    return accept(proposed, value);
}

bool BreakState::validateBreakDuration(Value& proposed, ValidationError* error) {
    prepareParameters();
    int32_t value = proposed.intValue();
    // The default settings need 3 * 120 + 1 * 120 = 480 ticks, so a proposal of 400 is raised to
    // 480.
    int32_t limit = clampTicks(int64_t(m_ticksPerStretch) * m_numberOfStretches +
                               int64_t(m_ticksPerTip) * m_numberOfTips);
    if (value <= limit)
        return refuse(proposed, limit, kBreakDuration, error);
    return accept(proposed, value);
}

// Mode 2 shows the letter B, mode 1 the remaining time, and other modes no text.
std::optional<AttributedString> BreakState::getMenuItemText() {
    Defaults& defaults = *context().defaults;
    int64_t mode = defaults.integer(SettingKeys::statusMenuMode);
    if (mode == 2) {
        AttributedString text("B");
        text.setColor(0, 1, SystemColors::textColor());
        return text;
    }
    if (mode != 1)
        return std::nullopt;
    // Comes from the field, so the text shows the remaining time as the last prepareParameters
    // read it.
    int32_t remaining = m_computedRemainingTime;
    std::string formatted = defaults.boolean(SettingKeys::menuBarItemDisplaySeconds)
                                ? TimeManager::formatTimeInTicksWithMinutesAndSeconds(remaining)
                                : TimeManager::formatTimeInTicksWithOnlyMinutes(remaining);
    AttributedString text(" " + formatted + " ");
    // The break colour applies only when the activity level is shown and colour is not confined to
    // the icon; otherwise the text takes the system's colour.
    if (defaults.boolean(SettingKeys::menuBarItemShowActivityLevel) &&
        !defaults.boolean(SettingKeys::statusMenuColorRestrictedToIcon)) {
        std::optional<Color> color = defaults.color(SettingKeys::breakColor);
        if (color && MacOSXVersion::isDarkMode())
            color = color->blended(0.2, Color::whiteColor());
        if (color)
            text.setColor(0, text.length(), *color);
    } else {
        text.setColor(0, text.length(), SystemColors::textColor());
    }
    return text;
}

Image BreakState::getMenuItemImage() {
    Defaults& defaults = *context().defaults;
    // macOS tints a template image to suit the menu bar, so this mode returns before the break
    // colour is read.
    if (defaults.boolean(SettingKeys::bigSurCompatibilityMode)) {
        Image image = Image::miniIconForTransparency(1.0);
        image.isTemplate = true;
        return image;
    }
    // The icon needs a colour, so a missing setting falls back to blue, where the text above is
    // left uncoloured.
    Color color = defaults.color(SettingKeys::breakColor).value_or(Color::blueColor());
    if (MacOSXVersion::isDarkMode())
        color = color.blended(0.2, Color::whiteColor());
    return Image::miniIconForColor(color);
}
