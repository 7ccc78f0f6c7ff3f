/*
 * Assembles a complete engine from the caller's services. It fills the shared context, creates the
 * managers and states, links them with plain pointers, and finally wakes the debug manager, the
 * activity monitor and the state machine. The order matters: the context is filled before the
 * states receive it, and the links are in place before anything is woken. The engine owns what is
 * created here, while supplied services are only pointed to and must outlive it.
 */
#include "engine/EngineBuilder.h"

#include "engine/ActiveSubStateOfWorkingState.h"
#include "engine/ActivityMonitor.h"
#include "engine/AdaptationManager.h"
#include "engine/BreakState.h"
#include "engine/CountdownSubStateOfWorkingState.h"
#include "engine/DebugManager.h"
#include "engine/DefaultsPersistenceManager.h"
#include "engine/DisabledFor2HoursState.h"
#include "engine/DisabledFor4HoursState.h"
#include "engine/DisabledForRestOfTodayState.h"
#include "engine/DisplayStretchSubStateOfBreakState.h"
#include "engine/DisplayTipSubStateOfBreakState.h"
#include "engine/Engine.h"
#include "engine/EngineNullServices.h"
#include "engine/MacOSXVersion.h"
#include "engine/MicroBreakSubStateOfWorkingState.h"
#include "engine/StateMachine.h"
#include "engine/TakingBreakSubStateOfBreakState.h"
#include "engine/WorkingState.h"
#include "platform/core/Clock.h"
#include "platform/core/Defaults.h"
#include "platform/core/NoInputIdleSource.h"

namespace {

// Makes sure a context field is not null, so that states can call a service without checking it,
// as the countdown does with its messages.
template<typename T, typename Fallback>
T* orElse(T* given, Fallback& fallback) {
    return given ? given : static_cast<T*>(&fallback);
}

} // namespace

std::unique_ptr<Engine> EngineBuilder::build(const EngineServices& services) {
    // The constructor is private and only this builder is a friend, so std::make_unique could not
    // call it.
    std::unique_ptr<Engine> engine(new Engine());
    Engine& e = *engine;
    // The fallbacks belong to the engine, so pointers to them stay valid as long as it lives.
    EngineNullServices& nulls = *e.m_nulls;

    EngineContext& context = e.m_context;
    // Defaults and clock fall back to the shared real ones, not to do-nothing objects, so an
    // engine built without a defaults service works on the standard defaults.
    context.defaults = services.defaults ? services.defaults : &Defaults::standard();
    context.clock = services.clock ? services.clock : &Clock::system();
    context.messages = orElse(services.messages, nulls.messages);
    context.audio = orElse(services.audio, nulls.audio);
    context.activityWindow = orElse(services.activityWindow, nulls.activityWindow);
    context.breakScreen = orElse(services.breakScreen, nulls.breakScreen);
    context.breakContent = orElse(services.breakContent, nulls.breakContent);
    context.hotKeyHints = orElse(services.hotKeyHints, nulls.hotKeyHints);
    context.application = orElse(services.application, nulls.application);
    // This setting is global rather than part of the context, so building a second engine replaces
    // the source of the first. It may be null.
    MacOSXVersion::setDarkModeSource(services.darkMode, context.clock);
    // Remembered so that the engine's destructor can tell whether the global source is still its
    // own.
    e.m_darkModeSource = services.darkMode;

    IdleSource* idleSource = services.idleSource;
    if (!idleSource) {
        // Stored in the engine because the activity monitor is constructed on it and lives on
        // after this function returns.
        e.m_noInput = std::make_unique<NoInputIdleSource>();
        idleSource = e.m_noInput.get();
    }

    // Creation, in the order of the main interface file.
    e.m_persistence = std::make_unique<DefaultsPersistenceManager>(*context.defaults, *context.clock);
    context.persistence = e.m_persistence.get();
    e.m_adaptation = std::make_unique<AdaptationManager>(*context.defaults, *context.clock, *e.m_persistence);
    context.adaptation = e.m_adaptation.get();
    e.m_debugManager = std::make_unique<DebugManager>(*context.defaults);
    e.m_activityMonitor = std::make_unique<ActivityMonitor>(*idleSource, *context.clock,
                                                            services.timerScheduler, services.wakeSource);
    e.m_stateMachine = std::make_unique<StateMachine>();

    // Creates a state of the type its slot holds, gives it the context and registers it for
    // persistence. The slot keeps ownership; the returned pointer serves only for the linking
    // below.
    auto make = [&](auto& slot) {
        using State = typename std::remove_reference_t<decltype(slot)>::element_type;
        slot = std::make_unique<State>();
        slot->init(context);
        e.m_persistence->registerSender(slot.get());
        return slot.get();
    };
    // The order of these calls is also the order in which the states' parameters are later loaded
    // and written.
    WorkingState* working = make(e.m_workingState);
    ActiveSubStateOfWorkingState* active = make(e.m_activeState);
    CountdownSubStateOfWorkingState* countdown = make(e.m_countdownState);
    MicroBreakSubStateOfWorkingState* microBreak = make(e.m_microBreakState);
    BreakState* breakState = make(e.m_breakState);
    DisplayStretchSubStateOfBreakState* stretch = make(e.m_displayStretchState);
    DisplayTipSubStateOfBreakState* tip = make(e.m_displayTipState);
    TakingBreakSubStateOfBreakState* takingBreak = make(e.m_takingBreakState);
    DisabledFor2HoursState* disabled2 = make(e.m_disabledFor2Hours);
    DisabledFor4HoursState* disabled4 = make(e.m_disabledFor4Hours);
    DisabledForRestOfTodayState* disabledRest = make(e.m_disabledForRestOfToday);

    // Outlets.
    StateMachine* machine = e.m_stateMachine.get();
    e.m_activityMonitor->stateMachine = machine;
    // Assigned directly instead of through a transition, so this line does not activate the
    // working state.
    machine->currentState = working;
    machine->mainController = services.mainController ? services.mainController : &nulls.mainController;

    for (BaseState* state :
         std::initializer_list<BaseState*>{working, breakState, disabled2, disabled4, disabledRest})
        state->stateMachine = machine;
    // The parent's class matters: the countdown casts this pointer to WorkingState without a
    // run-time check, and the stretch and tip sub-states cast theirs to BreakState.
    for (BaseState* subState : std::initializer_list<BaseState*>{active, countdown, microBreak})
        subState->superState = working;
    for (BaseState* subState : std::initializer_list<BaseState*>{stretch, tip, takingBreak})
        subState->superState = breakState;

    // The working and break states point at each other, so these links can be set only once both
    // exist.
    working->breakState = breakState;
    working->disabledForNext2HoursState = disabled2;
    working->disabledForNext4HoursState = disabled4;
    working->disabledForRestOfTodayState = disabledRest;
    working->activeState = active;
    working->countdownState = countdown;
    working->microBreakState = microBreak;

    breakState->workingState = working;
    breakState->disabledForNext2HoursState = disabled2;
    breakState->disabledForNext4HoursState = disabled4;
    breakState->disabledForRestOfTodayState = disabledRest;
    breakState->displayStretchState = stretch;
    breakState->displayTipState = tip;
    breakState->takingBreakState = takingBreak;

    for (AbstractDisabledState* disabled :
         std::initializer_list<AbstractDisabledState*>{disabled2, disabled4, disabledRest})
        disabled->workingState = working;

    // Wake-up in creation order, then the head of the route.
    e.m_debugManager->awakeFromNib();
    e.m_activityMonitor->awakeFromNib();
    machine->awakeFromNib();
    // Without an application responder the engine is still complete. A given one receives a
    // pointer to an object the engine owns, so it must not use that link after the engine is
    // destroyed.
    if (services.applicationResponder)
        services.applicationResponder->setNextResponder(e.m_activityMonitor.get());
    return engine;
}
