#pragma once

#include "app/PreferencesPage.h"

#include <functional>

// The preferences' adaptation page: whether the break schedule is reached
// over an adaptation period, its length and the current day, and a link to
// the manual's page about it.
class AdaptationPreferencesPage : public PreferencesPage {
    Q_OBJECT
public:
    AdaptationPreferencesPage(Defaults& defaults, std::function<void()> showHelp);
};
