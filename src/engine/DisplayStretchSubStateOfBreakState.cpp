/*
 * Paces the stretches of a break by idle ticks. The tick counter and the limits live in the break
 * state, while the number of completed stretches is kept here. Activation shows the first stretch,
 * and each expiry either shows another or moves on to the tips.
 */
#include "engine/DisplayStretchSubStateOfBreakState.h"

#include "engine/AudioPlayer.h"
#include "engine/BreakState.h"
#include "engine/EngineContext.h"
#include "engine/TickArithmetic.h"
#include "platform/core/Log.h"

DisplayStretchSubStateOfBreakState::DisplayStretchSubStateOfBreakState() {
    addCommand(Selector("next:"), [this](Object* sender) { next(sender); });
    addCommand(Selector("previous:"), [this](Object* sender) { previous(sender); });
}

void DisplayStretchSubStateOfBreakState::activate(Object*) {
    OSTREL_ASSERT(superState, "display stretch state has lost its connection to the break state");
    breakState = static_cast<BreakState*>(superState);
    if (!breakState->areStretchesSwitchedOn()) {
        breakState->triggerTransitionToDisplayTipState(this);
        // The break has already moved on to the tips, so no sound or stretch may follow from here.
        return;
    }
    context().audio->playSoundInbetweenStretches();
    breakState->prepareStretchInterval();
    breakState->displayNextStretch(this);
    breakState->resetParamElapsedTicksForInfo();
    numberOfStretches = 0;
}

void DisplayStretchSubStateOfBreakState::passiveTick() {
    passiveTicks = addTicks(passiveTicks, 1);
    breakState->incrementParamElapsedTicksForInfo();
    // The limit must be passed, not just reached: with 30 ticks per stretch, the 31st idle tick
    // ends it.
    if (!breakState->isTimeForStretchElapsed())
        return;
    breakState->resetParamElapsedTicksForInfo();
    numberOfStretches = addTicks(numberOfStretches, 1);
    // With two stretches set, the first expiry gives 2 > 1 and shows the second; the next gives 2
    // > 2 and leads to the tips.
    if (breakState->shouldContinueWithStretches(numberOfStretches)) {
        context().audio->playSoundInbetweenStretches();
        breakState->displayNextStretch(this);
    } else {
        breakState->triggerTransitionToDisplayTipState(this);
    }
}

void DisplayStretchSubStateOfBreakState::next(Object* sender) {
    breakState->displayNextStretch(sender);
}

void DisplayStretchSubStateOfBreakState::previous(Object* sender) {
    breakState->displayPreviousStretch(sender);
}
