/*
 * Moves the elapsed work time by one tick and then lets the working state react. An active tick
 * only counts and handles warnings; a passive one may also leave this state.
 */
#include "engine/ActiveSubStateOfWorkingState.h"

#include "engine/WorkingState.h"
#include "platform/core/Log.h"
#include "platform/core/TickPath.h"

OSTREL_TICK_PATH WorkingState& ActiveSubStateOfWorkingState::workingState() const {
    OSTREL_ASSERT(superState,
                  "Active Sub State of Working State has lost its connection to the working state");
    // The cast is unchecked, so this state must be placed only under a WorkingState.
    return static_cast<WorkingState&>(*superState);
}

OSTREL_TICK_PATH void ActiveSubStateOfWorkingState::activeTick() {
    WorkingState& working = workingState();
    working.incrementParamElapsedTicks();
    working.handleBreakWarnings();
}

OSTREL_TICK_PATH void ActiveSubStateOfWorkingState::passiveTick() {
    WorkingState& working = workingState();
    // A short idle spell still counts as work. Past the first delay the count stands still, and
    // past the second it runs back.
    if (!working.isClockKeepsRunningDelayExceeded())
        working.incrementParamElapsedTicks();
    else if (working.isClockRunsBackwardsDelayExceeded())
        working.decrementParamElapsedTicks();

    // Tested after the count has moved, and only the first match acts: a due break wins over an
    // informal break, and that over a micro-break.
    if (working.isTimeForABreak())
        working.triggerTransitionToCountdownState(this);
    else if (working.isInformalBreakPeriodExceeded())
        working.informalBreakDetected();
    else if (working.isInDangerZone() && working.areMicroBreaksSwitchedOn())
        working.triggerTransitionToMicroBreakState(this);
    else
        working.handleBreakWarnings();
}
