/*
 * Chooses the text colour from the dark-mode flag anew at each call.
 */
#include "engine/SystemColors.h"

#include "engine/MacOSXVersion.h"
#include "platform/core/TickPath.h"

OSTREL_TICK_PATH Color SystemColors::textColor() {
    return MacOSXVersion::isDarkMode() ? Color::whiteColor() : Color::blackColor();
}
