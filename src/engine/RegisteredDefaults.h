#pragma once

#include "platform/core/Defaults.h"

class DockModeStep;

// The table of registered settings (60 keys on every system this runs on) and
// the start-up step that registers it. Registration writes nothing to disk: a
// stored value overrides the registered one, removing it brings it back.
class RegisteredDefaults {
public:
    // The update feed reader's check interval in seconds.
    static constexpr const char* softwareUpdateCheckIntervalKey = "softwareUpdateScheduledCheckInterval";

    // The table; "bigSurCompatibilityMode" only when the system is 11 or later.
    static Defaults::Dictionary table(bool bigSurOrLater);

    // Registers the table, then, unless "dockless" is set, runs the Dock-mode
    // step (when one is given).
    static void registerDefaults(Defaults& defaults, DockModeStep* dockModeStep);

    RegisteredDefaults() = delete;
};
