#pragma once

#include "engine/BaseState.h"
#include "engine/ValidationError.h"

#include <cstdint>
#include <optional>

class DisplayStretchSubStateOfBreakState;
class DisplayTipSubStateOfBreakState;
class TakingBreakSubStateOfBreakState;

// The state of a rest break. Computes this break's length through the
// adaptation ramp, shows the break screen, runs stretches, then tips, then the
// plain break period (its sub-states, each in turn its next responder), and
// ends when the observed idle time reaches the length or the user ends it.
// Active ticks do nothing: the break advances only while the user is idle.
class BreakState : public BaseState {
public:
    BreakState();

    std::string persistenceId() const override { return "BreakState"; }
    ValueDictionary defaultParameters() const override;
    void prepareParameters() override;
    void updateParameters() override;

    // Starts a break.
    void activate(Object* sender) override;
    void passiveTick() override;
    // A wake during the break: the break continues as a plain break period, or
    // ends. A negative count (the clock was set back) adds nothing.
    void sleepingTicks(int32_t ticks) override;
    std::optional<int32_t> getActiveTicks() const override { return std::nullopt; }

    void triggerTransitionToWorkingState(Object* sender);
    void triggerTransitionToDisplayStretchState(Object* sender);
    void triggerTransitionToDisplayTipState(Object* sender);
    void triggerTransitionToTakingBreakState(Object* sender);

    // Commands.
    void endBreakNow(Object* sender);
    void disableForTheNext2Hours(Object* sender);
    void disableForTheNext4Hours(Object* sender);
    void disableForTheRestOfToday(Object* sender);
    void displayNextStretch(Object* sender);
    void displayPreviousStretch(Object* sender);
    void displayNextTip(Object* sender);
    void displayPreviousTip(Object* sender);

    // What the sub-states ask and change.
    bool areStretchesSwitchedOn() const { return m_numberOfStretches != 0; }
    bool areTipsSwitchedOn() const { return m_numberOfTips != 0; }
    void prepareStretchInterval() { m_maxTicksForInfo = m_ticksPerStretch; }
    void prepareTipInterval() { m_maxTicksForInfo = m_ticksPerTip; }
    void resetParamElapsedTicksForInfo() { m_elapsedTicksForInfo = 0; }
    void incrementParamElapsedTicksForInfo();
    void setParamElapsedTicksForInfo(int32_t ticks) { m_elapsedTicksForInfo = ticks; }
    bool isTimeForStretchElapsed() const { return m_elapsedTicksForInfo > m_ticksPerStretch; }
    bool isTimeForTipElapsed() const { return m_elapsedTicksForInfo > m_ticksPerTip; }
    bool shouldContinueWithStretches(int64_t completed) const { return m_numberOfStretches > completed; }
    bool shouldContinueWithTips(int64_t completed) const { return m_numberOfTips > completed; }

    // Whether an idle spell (or absence) of that many ticks lasts a whole break.
    bool isInformalBreakPeriodExceeded(int32_t ticks);
    bool passiveTicksQualifyAsInformalBreak(int32_t ticks);

    // Checks a proposed value of a parameter before a bound control writes it.
    // A value that does not fit is replaced by the limit and refused (false),
    // with the reason in `error` when one is asked for; a fitting value is
    // replaced by its integer and accepted.
    bool validateTicksPerStretch(Value& proposed, ValidationError* error);
    bool validateTicksPerTip(Value& proposed, ValidationError* error);
    bool validateNumberOfTips(Value& proposed, ValidationError* error);
    bool validateNumberOfStretches(Value& proposed, ValidationError* error);
    bool validateBreakDuration(Value& proposed, ValidationError* error);

    std::optional<AttributedString> getMenuItemText() override;
    Image getMenuItemImage() override;

    BaseState* getCurrentSubState() const { return currentState; }

    // Connections made by the engine builder.
    BaseState* workingState{nullptr};
    BaseState* disabledForNext2HoursState{nullptr};
    BaseState* disabledForNext4HoursState{nullptr};
    BaseState* disabledForRestOfTodayState{nullptr};
    DisplayTipSubStateOfBreakState* displayTipState{nullptr};
    DisplayStretchSubStateOfBreakState* displayStretchState{nullptr};
    TakingBreakSubStateOfBreakState* takingBreakState{nullptr};

private:
    void makeSubStateCurrent(BaseState* subState);
    void disableWith(BaseState* disabledState);
    void afterStepping();

    BaseState* currentState{nullptr};

    int32_t m_breakDuration{0};
    int32_t m_initialBreakDuration{0};
    int32_t m_currentBreakDuration{0};
    int32_t m_currentlyObservedBreak{0};
    int32_t m_ticksPerStretch{0};
    int32_t m_numberOfStretches{0};
    int32_t m_ticksPerTip{0};
    int32_t m_numberOfTips{0};
    int32_t m_elapsedTicksForInfo{0};
    int32_t m_maxTicksForInfo{0};
    int32_t m_computedRemainingTime{0};
    int32_t m_forceBreak{0};
    std::string m_localizedAdaptationPeriodText;
};
