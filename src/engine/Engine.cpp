#include "engine/Engine.h"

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
#include "engine/EngineNullServices.h"
#include "engine/MacOSXVersion.h"
#include "engine/MicroBreakSubStateOfWorkingState.h"
#include "engine/StateMachine.h"
#include "engine/TakingBreakSubStateOfBreakState.h"
#include "engine/WorkingState.h"
#include "platform/core/IdleSource.h"

Engine::Engine()
    : m_nulls(std::make_unique<EngineNullServices>()) {}

Engine::~Engine() {
    // The dark-mode source and the clock that times its cache belong to this
    // engine's services; forget both with the engine that set them (also when
    // it set no source), so no later question reaches a clock that is gone.
    if (MacOSXVersion::darkModeSource() == m_darkModeSource)
        MacOSXVersion::setDarkModeSource(nullptr, nullptr);
}

void Engine::loadDefaults() {
    m_persistence->loadDefaults();
}

void Engine::deliverTimeSinceLastQuit() {
    m_activityMonitor->setLastCalledTime(m_persistence->lastQuitTime());
    m_activityMonitor->onWake();
}

void Engine::writeDefaults() {
    m_persistence->writeDefaults();
}

BaseState& Engine::currentState() const {
    return *m_stateMachine->getCurrentState();
}
