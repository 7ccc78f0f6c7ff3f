/*
 * Turns a run of idle ticks into the start of the break. On entry it either hands over to the
 * break at once or announces the wait; after that the working state judges each longer run.
 * Activation must come before any tick, since it sets the working-state pointer that passiveTick
 * uses.
 */
#include "engine/CountdownSubStateOfWorkingState.h"

#include "engine/EngineContext.h"
#include "engine/HotKeyHints.h"
#include "engine/MessagePresenter.h"
#include "engine/TickArithmetic.h"
#include "engine/WorkingState.h"
#include "platform/core/Localization.h"
#include "platform/core/Log.h"

void CountdownSubStateOfWorkingState::activate(Object*) {
    OSTREL_ASSERT(superState, "countdown state has lost its connection to the working state");
    workingState = static_cast<WorkingState*>(superState);
    paramSuccessiveIdleTicksSinceWeEnteredThisSubState = 0;
    // With a value of 9 the message is shown and the wait begins; with 10 the break starts at
    // once, without a message.
    if (workingState->paramLastActiveTick() < 10) {
        const char* key = "break start after inactivity message";
        std::string format = localizedString(
            "messages", key,
            "The break will start as soon as you have been inactive for %d consecutive seconds.");
        std::string text =
            formatPositional(format, {std::to_string(workingState->idleTimeBeforeBreakInSeconds())});
        text += context().hotKeyHints->getCountDownMessageForCurrentSettings();
        context().messages->displayMessage(text, key, true);
    } else {
        workingState->triggerTransitionToBreakState(this);
    }
}

void CountdownSubStateOfWorkingState::activeTick() {
    // The idle ticks must be consecutive: 5 idle, 1 active and 5 idle ticks count as 5, not 10.
    paramSuccessiveIdleTicksSinceWeEnteredThisSubState = 0;
}

void CountdownSubStateOfWorkingState::passiveTick() {
    paramSuccessiveIdleTicksSinceWeEnteredThisSubState =
        addTicks(paramSuccessiveIdleTicksSinceWeEnteredThisSubState, 1);
    if (workingState->hasUserBeenIdleForLongEnoughToTriggerBreak(
            paramSuccessiveIdleTicksSinceWeEnteredThisSubState))
        workingState->triggerTransitionToBreakState(this);
}
