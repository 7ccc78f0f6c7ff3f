#pragma once

#include "app/PreferencesPage.h"

class BreakState;
class WorkingState;

// The preferences' breaks page. Work: the time between breaks, the warnings
// 5, 3 and 1 minute before a break, whether a long pause counts as a break,
// and how long the work clock keeps running in a pause and after how long it
// runs backwards (never before it stops). Break: its length and its stretches
// and tips, checked by the break state's validators.
class BreaksPreferencesPage : public PreferencesPage {
    Q_OBJECT
public:
    BreaksPreferencesPage(Defaults& defaults, WorkingState& workingState, BreakState& breakState);
};
