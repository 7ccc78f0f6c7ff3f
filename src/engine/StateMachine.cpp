/*
 * Forwards ticks to the current state and keeps that state as the next responder, so commands and
 * ticks reach the same object. A state must be set before awakeFromNib or any tick.
 */
#include "engine/StateMachine.h"

#include "engine/BaseState.h"
#include "engine/MainControllerProtocol.h"
#include "platform/core/Log.h"
#include "platform/core/TickPath.h"

void StateMachine::awakeFromNib() {
    activateMe(currentState);
}

void StateMachine::activateMe(BaseState* state) {
    OSTREL_ASSERT(state, "state machine was asked to activate no state");
    currentState = state;
    setNextResponder(state);
}

OSTREL_TICK_PATH void StateMachine::activeTick() {
    currentState->activeTick();
    redraw();
}

OSTREL_TICK_PATH void StateMachine::passiveTick() {
    currentState->passiveTick();
    // Redraws after the tick because the tick may have switched currentState.
    redraw();
}

void StateMachine::sleepingTicks(int32_t ticks) {
    currentState->sleepingTicks(ticks);
}

std::optional<int32_t> StateMachine::getActiveTicks() const {
    return currentState->getActiveTicks();
}

OSTREL_TICK_PATH void StateMachine::redraw() {
    if (mainController)
        mainController->updateMenuAndIconUsingState(*currentState);
}
