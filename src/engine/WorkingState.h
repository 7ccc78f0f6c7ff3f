#pragma once

#include "engine/BaseState.h"

#include <cstdint>
#include <optional>

class ActiveSubStateOfWorkingState;
class BreakState;
class CountdownSubStateOfWorkingState;
class MicroBreakSubStateOfWorkingState;

// The state of a work period. Keeps the work clock ("elapsedTicks"), the
// activity level and its gauge with the green, yellow, red and danger zones,
// the user's delay of the next break ("extraTime") and the break warnings;
// detects informal breaks; runs one of three sub-states (active, countdown,
// micro-break), through which it reaches the break. Produces the status text,
// the status image and the Dock icon while it is current.
class WorkingState : public BaseState {
public:
    WorkingState();

    std::string persistenceId() const override { return "WorkingState"; }
    ValueDictionary defaultParameters() const override;
    void prepareParameters() override;
    void updateParameters() override;
    // The keyed write of "clockKeepsRunningDelay" keeps "clockRunsBackwardsDelay" at least as long.
    using BaseState::setValue;
    void setValue(const DictionaryKey& key, const Value& value) override;
    void setClockKeepsRunningDelay(int32_t delay);

    // A fresh work period.
    void activate(Object* sender) override;
    void activeTick() override;
    void passiveTick() override;
    void sleepingTicks(int32_t ticks) override;
    void informalBreakDetected();

    // Commands.
    void takeBreakNow(Object* sender);
    void skipBreak(Object* sender);
    void add1Minute(Object* sender);
    void add5Minutes(Object* sender);
    void toggleActivityMonitor(Object* sender);
    void disableForTheNext2Hours(Object* sender);
    void disableForTheNext4Hours(Object* sender);
    void disableForTheRestOfToday(Object* sender);
    void debugSetToWarningLevel(Object* sender);
    void debugSetLowMaximumActivityLevel(Object* sender);

    // Questions the sub-states ask.
    bool isInGreenZone() const { return m_computedActivityValue < 20; }
    bool isInYellowZone() const { return m_computedActivityValue >= 20 && m_computedActivityValue <= 25; }
    bool isInRedZone() const { return m_computedActivityValue > 25; }
    bool isInDangerZone() const { return m_computedActivityValue == 30; }
    bool areMicroBreaksSwitchedOn() const { return m_microBreakMode != 0; }
    int32_t getCurrentMicroBreakMode() const { return m_microBreakMode; }
    bool isTimeForABreak() const;
    bool isClockKeepsRunningDelayExceeded() const;
    bool isClockRunsBackwardsDelayExceeded() const;
    bool isInformalBreakPeriodExceeded();
    bool hasUserBeenIdleForLongEnoughToTriggerBreak(int32_t idleTicks) const;
    int32_t idleTimeBeforeBreakInSeconds() const;
    bool isTimeForShowingBreakWarning(int minutes) const;
    void handleBreakWarnings();
    bool isTimeForDimming() const;

    // Mirror accessors.
    int32_t paramClockRunsBackwardsDelay() const { return m_clockRunsBackwardsDelay; }
    void setParamClockRunsBackwardsDelay(int32_t value) { m_clockRunsBackwardsDelay = value; }
    int32_t paramElapsedTicks() const { return m_elapsedTicks; }
    void setParamElapsedTicks(int32_t value) { m_elapsedTicks = value; }
    int32_t paramActivityLevel() const { return m_activityLevel; }
    void setParamActivityLevel(int32_t value) { m_activityLevel = value; }
    int32_t paramIntervalBetweenBreaks() const { return m_intervalBetweenBreaks; }
    void setParamIntervalBetweenBreaks(int32_t value) { m_intervalBetweenBreaks = value; }
    int32_t paramLastActiveTick() const { return m_lastActiveTick; }
    void setParamLastActiveTick(int32_t value) { m_lastActiveTick = value; }
    int32_t paramCurrentIntervalBetweenBreaks() const { return m_currentIntervalBetweenBreaks; }
    void incrementParamElapsedTicks();
    void decrementParamElapsedTicks();
    void resetActivityLevel() { m_activityLevel = 0; }

    // Sub-state transitions; each sends the sub-state activate:.
    void triggerTransitionToActiveState(Object* sender);
    void triggerTransitionToCountdownState(Object* sender);
    void triggerTransitionToMicroBreakState(Object* sender);
    // Hides the activity window and starts the break.
    void triggerTransitionToBreakState(Object* sender);
    void displayActivityWindowIfAppropriate();

    std::optional<AttributedString> getMenuItemText() override;
    Image getMenuItemImage() override;
    Image getApplicationIcon() override;
    bool mayAppearDifferently() override;
    Color getAppropriateColor();

    BaseState* getCurrentSubState() const { return currentState; }
    int32_t getCounter() const { return counter; }

    // Connections made by the engine builder.
    BreakState* breakState{nullptr};
    BaseState* disabledForNext2HoursState{nullptr};
    BaseState* disabledForNext4HoursState{nullptr};
    BaseState* disabledForRestOfTodayState{nullptr};
    ActiveSubStateOfWorkingState* activeState{nullptr};
    CountdownSubStateOfWorkingState* countdownState{nullptr};
    MicroBreakSubStateOfWorkingState* microBreakState{nullptr};

private:
    void addExtraTime(int32_t ticks);
    void handleExtraTimeLimits();
    void disableWith(BaseState* disabledState);
    // The held micro-break message would keep every later message away.
    void dismissHeldMicroBreakMessage();
    void makeSubStateCurrent(BaseState* subState);
    int32_t todaysDayOfYear();
    // What the status text shows as the counter runs through its cycle: the
    // time worked, from 51 the time to the next break, from 71 the name (each
    // where the settings ask for it); with the time it shows, in ticks.
    struct ShownFigure {
        enum Figure { TimeWorked, TimeToNextBreak, ApplicationName } figure;
        int32_t ticks;
    };
    ShownFigure shownFigure(bool showTimeToNextBreak, bool showApplicationName) const;
    Color zoneColor(const DictionaryKey& key);

    BaseState* currentState{nullptr};
    int32_t counter{0};

    int32_t m_dayOfYear{0};
    int32_t m_extraTime{0};
    int32_t m_clockRunsBackwardsDelay{0};
    int32_t m_clockKeepsRunningDelay{0};
    int32_t m_elapsedTicks{0};
    int32_t m_activityLevel{0};
    int32_t m_intervalBetweenBreaks{0};
    int32_t m_initialIntervalBetweenBreaks{0};
    int32_t m_currentIntervalBetweenBreaks{0};
    double m_computedActivityValue{0};
    int32_t m_lastActiveTick{0};
    int32_t m_idleTimeBeforeBreak{0};
    int32_t m_maxActivityLevel{0};
    int32_t m_microBreakMode{0};
    bool m_showActivityMonitor{false};
    bool m_showWarning5MinutesBeforeBreak{false};
    bool m_showWarning3MinutesBeforeBreak{false};
    bool m_showWarning1MinuteBeforeBreak{false};
    bool m_shouldDetectInformalBreak{false};
    bool m_clockRunsBackwardsActive{false};
    bool m_clockKeepsRunningActive{false};

    // What the status item's text, image and application icon are made of:
    // the settings, dark mode, the zone, the time the text shows in the unit
    // it shows it (whole seconds or minutes), and where the counter stands in
    // the text's cycle (the time worked until 51, the time to the next break
    // until 71, the name until 76, where the cycle starts again) and in the
    // danger zone's blinking.
    struct AppearanceInputs {
        uint64_t settings{0};
        bool displaySeconds{false};
        bool showTimeToNextBreak{false};
        bool showApplicationName{false};
        bool darkMode{false};
        double activityValue{0};
        int32_t timeShown{0};
        int counterPhase{0};
        int blink{0};
        bool operator==(const AppearanceInputs&) const = default;
    };
    std::optional<AppearanceInputs> m_appearanceInputs;

    // The day of the year is recomputed only when the local day changes.
    double m_dayCachedFrom{0};
    double m_dayCachedUntil{-1};
    int32_t m_dayCached{0};
};
