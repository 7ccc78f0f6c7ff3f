#pragma once

#include "engine/EngineContext.h"

#include <memory>

class AbstractDisabledState;
class ActiveSubStateOfWorkingState;
class ActivityMonitor;
class AdaptationManager;
class BaseState;
class BreakState;
class CountdownSubStateOfWorkingState;
class DarkModeSource;
class DebugManager;
class DefaultsPersistenceManager;
class DisabledFor2HoursState;
class DisabledFor4HoursState;
class DisabledForRestOfTodayState;
class DisplayStretchSubStateOfBreakState;
class DisplayTipSubStateOfBreakState;
struct EngineNullServices;
class IdleSource;
class MicroBreakSubStateOfWorkingState;
class StateMachine;
class TakingBreakSubStateOfBreakState;
class WorkingState;

// The break engine's long-lived objects, made and connected by
// EngineBuilder::build, living as long as this object:
// the activity monitor (heartbeat), the state machine, one object of each of
// the eleven states, the persistence manager, the adaptation manager and the
// debug manager. The working state is current, without a sub-state, until
// the launch gap arrives (deliverTimeSinceLastQuit).
//
// The launch sequence calls, in its order: loadDefaults() (restores the
// states' parameters), deliverTimeSinceLastQuit() (the gap since the stored
// quit time, as sleeping ticks). At quit: writeDefaults().
class Engine {
public:
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // Restores every state's parameters from "persistentSettings".
    void loadDefaults();
    // Hands the time since the stored quit time to the current state as sleeping ticks.
    void deliverTimeSinceLastQuit();
    // Saves every state's parameters and the quit time, then the defaults file.
    void writeDefaults();

    ActivityMonitor& activityMonitor() const { return *m_activityMonitor; }
    StateMachine& stateMachine() const { return *m_stateMachine; }
    WorkingState& workingState() const { return *m_workingState; }
    ActiveSubStateOfWorkingState& activeState() const { return *m_activeState; }
    CountdownSubStateOfWorkingState& countdownState() const { return *m_countdownState; }
    MicroBreakSubStateOfWorkingState& microBreakState() const { return *m_microBreakState; }
    BreakState& breakState() const { return *m_breakState; }
    DisplayStretchSubStateOfBreakState& displayStretchState() const { return *m_displayStretchState; }
    DisplayTipSubStateOfBreakState& displayTipState() const { return *m_displayTipState; }
    TakingBreakSubStateOfBreakState& takingBreakState() const { return *m_takingBreakState; }
    DisabledFor2HoursState& disabledFor2HoursState() const { return *m_disabledFor2Hours; }
    DisabledFor4HoursState& disabledFor4HoursState() const { return *m_disabledFor4Hours; }
    DisabledForRestOfTodayState& disabledForRestOfTodayState() const { return *m_disabledForRestOfToday; }
    DefaultsPersistenceManager& persistenceManager() const { return *m_persistence; }
    AdaptationManager& adaptationManager() const { return *m_adaptation; }
    DebugManager& debugManager() const { return *m_debugManager; }
    // The top-level state that is current now.
    BaseState& currentState() const;
    // The first link of the engine's share of the command route (the activity monitor).
    ActivityMonitor& firstResponder() const { return *m_activityMonitor; }
    // The collaborators the states use (with the do-nothing ones filled in).
    const EngineContext& context() const { return m_context; }

private:
    friend class EngineBuilder;
    Engine();

    std::unique_ptr<EngineNullServices> m_nulls;
    std::unique_ptr<IdleSource> m_noInput;
    DarkModeSource* m_darkModeSource{nullptr};
    EngineContext m_context;

    std::unique_ptr<DefaultsPersistenceManager> m_persistence;
    std::unique_ptr<AdaptationManager> m_adaptation;
    std::unique_ptr<DebugManager> m_debugManager;
    std::unique_ptr<ActivityMonitor> m_activityMonitor;
    std::unique_ptr<StateMachine> m_stateMachine;
    std::unique_ptr<WorkingState> m_workingState;
    std::unique_ptr<ActiveSubStateOfWorkingState> m_activeState;
    std::unique_ptr<CountdownSubStateOfWorkingState> m_countdownState;
    std::unique_ptr<MicroBreakSubStateOfWorkingState> m_microBreakState;
    std::unique_ptr<BreakState> m_breakState;
    std::unique_ptr<DisplayStretchSubStateOfBreakState> m_displayStretchState;
    std::unique_ptr<DisplayTipSubStateOfBreakState> m_displayTipState;
    std::unique_ptr<TakingBreakSubStateOfBreakState> m_takingBreakState;
    std::unique_ptr<DisabledFor2HoursState> m_disabledFor2Hours;
    std::unique_ptr<DisabledFor4HoursState> m_disabledFor4Hours;
    std::unique_ptr<DisabledForRestOfTodayState> m_disabledForRestOfToday;
};
