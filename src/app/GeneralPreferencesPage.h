#pragma once

#include "app/PreferencesPage.h"

class WorkingState;

// The preferences' first page: how the tray item shows the state, the window
// and dock switches, and the activity gauge: the activity monitor, the
// activity that fills the gauge and the micro-breaks taken when it is full.
class GeneralPreferencesPage : public PreferencesPage {
    Q_OBJECT
public:
    GeneralPreferencesPage(Defaults& defaults, WorkingState& workingState);
};
