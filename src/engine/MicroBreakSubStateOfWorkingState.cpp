/*
 * Runs a micro-break as a sub-state: activate puts up a message worded for the current mode and
 * zeroes two tick counters, which the tick methods then advance. Only passiveTick tests whether
 * the break is over, so a break never ends on an active tick. Both ways out dismiss the message,
 * reset the activity level and hand control back to the working state's active state.
 */
#include "engine/MicroBreakSubStateOfWorkingState.h"

#include "engine/EngineContext.h"
#include "engine/MessagePresenter.h"
#include "engine/TickArithmetic.h"
#include "engine/WorkingState.h"
#include "platform/core/Localization.h"
#include "platform/core/Log.h"

namespace {

constexpr const char* kMessageText =
    "Please take a Micro Break now:\n\n\nYou have reached an activity level that places you at an increased "
    "risk of injury.\n\n1) Close your eyes while breathing in slowly and deliberately.\n\n2) Hold for a few "
    "seconds, then relax your shoulders as you breathe out slowly.\n\n3) Open your eyes and focus on a "
    "distant "
    "object.\n\n";

} // namespace

WorkingState& MicroBreakSubStateOfWorkingState::connectedWorkingState() {
    OSTREL_ASSERT(superState, "Microbreak state has lost its connection to the working state");
    // The cast is unchecked, so superState must really be a WorkingState; it is taken afresh on
    // each call and follows any reconnection.
    workingState = static_cast<WorkingState*>(superState);
    return *workingState;
}

void MicroBreakSubStateOfWorkingState::activate(Object*) {
    WorkingState& working = connectedWorkingState();
    int32_t mode = working.getCurrentMicroBreakMode();
    std::string suffix;
    std::string identifier;
    if (mode == 1) {
        identifier = "microbreak ends when in yellow";
        suffix =
            localizedString("messages", identifier,
                            "[This message disappears automatically as soon as your activity drops to the "
                            "warning level]\n");
    } else if (mode == 2) {
        identifier = "microbreak ends when in green";
        suffix =
            localizedString("messages", identifier,
                            "[This message disappears automatically as soon as your activity drops to the "
                            "safe level]\n");
    } else if (mode >= 3 && mode <= 8) {
        std::string format = localizedString(
            "messages", "microbreak ends in seconds",
            "[This message disappears automatically after a consecutive %d seconds of inactivity]\n");
        // Mode 3 asks for 5 * (3 - 2) = 5 seconds of inactivity and mode 8 for 30; passiveTick
        // uses the same formula, so change both together.
        suffix = formatPositional(format, {std::to_string(5 * (mode - 2))});
    }
    std::string text = localizedString("messages", "microbreak message", kMessageText) + suffix;
    context().messages->displayMessage(text, identifier, 0, true, true);
    elapsedPassiveTicks = 0;
    elapsedTicks = 0;
}

void MicroBreakSubStateOfWorkingState::activeTick() {
    WorkingState& working = connectedWorkingState();
    // One active tick restarts the idle count, because modes 3 to 8 need consecutive inactivity;
    // the total count keeps running.
    elapsedPassiveTicks = 0;
    elapsedTicks = addTicks(elapsedTicks, 1);
    working.incrementParamElapsedTicks();
}

void MicroBreakSubStateOfWorkingState::passiveTick() {
    WorkingState& working = connectedWorkingState();
    elapsedPassiveTicks = addTicks(elapsedPassiveTicks, 1);
    elapsedTicks = addTicks(elapsedTicks, 1);
    // A tick is a quarter of a second and the cast drops fractions, so 19 idle ticks count as 4
    // seconds and 20 as 5.
    int32_t passiveSeconds = int32_t(elapsedPassiveTicks * 0.25);
    int32_t totalSeconds = int32_t(elapsedTicks * 0.25);

    int32_t mode = working.getCurrentMicroBreakMode();
    // With a mode outside 1 to 8 this stays false, and only the time limit ends the break.
    bool ends = false;
    if (mode == 1)
        ends = working.isInYellowZone();
    else if (mode == 2)
        ends = working.isInGreenZone();
    else if (mode >= 3 && mode <= 8)
        ends = passiveSeconds >= 5 * (mode - 2);

    if (ends) {
        context().messages->dismissMessage();
        working.resetActivityLevel();
        working.triggerTransitionToActiveState(this);
    } else if (totalSeconds >= 91) {
        // The held message has to go first, since it would keep the "ignored" message off the
        // screen.
        context().messages->dismissMessage();
        const char* key = "microbreak ignored message";
        context().messages->displayMessage(
            localizedString("messages", key, "The microbreak was ignored for 90 seconds."), key, true);
        working.resetActivityLevel();
        working.triggerTransitionToActiveState(this);
    }
}
