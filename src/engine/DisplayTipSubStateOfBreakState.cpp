/*
 * Paces the tips of a break by idle ticks, counting completed tips here and elapsed ticks in the
 * break state. Activation shows the first tip; when the last one expires, the plain break period
 * takes over.
 */
#include "engine/DisplayTipSubStateOfBreakState.h"

#include "engine/AudioPlayer.h"
#include "engine/BreakState.h"
#include "engine/EngineContext.h"
#include "platform/core/Log.h"

DisplayTipSubStateOfBreakState::DisplayTipSubStateOfBreakState() {
    addCommand(Selector("next:"), [this](Object* sender) { next(sender); });
    addCommand(Selector("previous:"), [this](Object* sender) { previous(sender); });
}

void DisplayTipSubStateOfBreakState::activate(Object*) {
    OSTREL_ASSERT(superState, "Display Tip State has lost its connection to the break state");
    breakState = static_cast<BreakState*>(superState);
    if (!breakState->areTipsSwitchedOn()) {
        // With tips off, this sub-state is only passed through, and the return keeps its sound and
        // first tip from following the transition.
        breakState->triggerTransitionToTakingBreakState(this);
        return;
    }
    context().audio->playSoundInbetweenTips();
    breakState->prepareTipInterval();
    // The stretches use the same counter, so it must start from zero for the first tip.
    breakState->resetParamElapsedTicksForInfo();
    numberOfTips = 0;
    breakState->displayNextTip(this);
}

void DisplayTipSubStateOfBreakState::passiveTick() {
    breakState->incrementParamElapsedTicksForInfo();
    if (!breakState->isTimeForTipElapsed())
        return;
    ++numberOfTips;
    breakState->resetParamElapsedTicksForInfo();
    // With one tip set, the first expiry gives 1 > 1, which is false, so no second tip appears.
    if (breakState->shouldContinueWithTips(numberOfTips)) {
        context().audio->playSoundInbetweenTips();
        breakState->displayNextTip(this);
    } else {
        breakState->triggerTransitionToTakingBreakState(this);
    }
}

void DisplayTipSubStateOfBreakState::next(Object* sender) {
    breakState->displayNextTip(sender);
}

void DisplayTipSubStateOfBreakState::previous(Object* sender) {
    breakState->displayPreviousTip(sender);
}
