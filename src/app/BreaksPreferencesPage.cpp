/*
 * Builds the page's rows in display order, each bound to a parameter of the working or break
 * state. Break rows with a count or time also get a check that forwards to the break state; the
 * work rows get none. The two clock delays are tied together after both exist, because a change to
 * the first affects the second.
 */
#include "app/BreaksPreferencesPage.h"

#include "engine/BreakState.h"
#include "engine/WorkingState.h"

#include <QSpinBox>

BreaksPreferencesPage::BreaksPreferencesPage(Defaults& defaults, WorkingState& workingState,
                                             BreakState& breakState)
    : PreferencesPage(defaults) {
    // Wraps a member function of the break state as a free check. The member pointer is captured
    // by value because the inner lambda outlives this call; the state is captured by reference and
    // must outlive the page's bindings.
    auto validator = [&breakState](bool (BreakState::*check)(Value&, ValidationError*)) {
        return [&breakState, check](Value& proposed, ValidationError* error) {
            return (breakState.*check)(proposed, error);
        };
    };

    addSection("Work");
    addParameterTime(workingState, "intervalBetweenBreaks", "Work between breaks:", 24 * 3600);
    addParameterSwitch(workingState, "showWarning5MinutesBeforeBreak", "Warn 5 minutes before a break");
    addParameterSwitch(workingState, "showWarning3MinutesBeforeBreak", "Warn 3 minutes before a break");
    addParameterSwitch(workingState, "showWarning1MinuteBeforeBreak", "Warn 1 minute before a break");
    addParameterSwitch(workingState, "shouldDetectInformalBreak", "Count a long pause as a break");
    QSpinBox* keepsRunning = addParameterTime(workingState, "clockKeepsRunningDelay",
                                              "Work clock keeps running in a pause for:", 3600);
    // Must directly follow its row: the next added row becomes the last binding.
    StateParameterBinding& keepsRunningBinding = lastParameterBinding();
    QSpinBox* runsBackwards =
        addParameterTime(workingState, "clockRunsBackwardsDelay", "Work clock runs backwards after:", 3600);
    StateParameterBinding& runsBackwardsBinding = lastParameterBinding();
    // The state raises the backwards delay with the keeps-running one, without
    // telling: show it, and offer no shorter one.
    auto keepOrder = [keepsRunning, runsBackwards, &runsBackwardsBinding] {
        // Refresh first, then raise the minimum. A spin box lifts a value below its new minimum by
        // itself and signals the change, so the other order could act on an outdated value.
        runsBackwardsBinding.refresh();
        runsBackwards->setMinimum(keepsRunning->value());
    };
    // Runs after each write of the keeps-running delay. The copy holds a reference to the second
    // binding, which must therefore stay alive as long as this one.
    keepsRunningBinding.afterWrite = keepOrder;
    // Sets the minimum for the stored values too, before any edit.
    keepOrder();

    addSection("Break");
    addParameterTime(breakState, "breakDuration", "Break duration:", 24 * 3600,
                     validator(&BreakState::validateBreakDuration));
    addParameterCount(breakState, "numberOfStretches", "Stretches per break:", 0, 100,
                      validator(&BreakState::validateNumberOfStretches));
    addParameterTime(breakState, "ticksPerStretch", "Time per stretch:", 24 * 3600,
                     validator(&BreakState::validateTicksPerStretch));
    addParameterCount(breakState, "numberOfTips", "Tips per break:", 0, 100,
                      validator(&BreakState::validateNumberOfTips));
    addParameterTime(breakState, "ticksPerTip", "Time per tip:", 24 * 3600,
                     validator(&BreakState::validateTicksPerTip));
}
