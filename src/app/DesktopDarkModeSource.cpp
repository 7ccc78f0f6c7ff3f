/*
 * Asks the system-version singleton on each call and caches nothing here.
 */
#include "app/DesktopDarkModeSource.h"

#include "foundation/MacOSVersion.h"
#include "platform/core/TickPath.h"

OSTREL_TICK_PATH bool DesktopDarkModeSource::isDarkMode() {
    return MacOSVersion::singleton().isDarkMode();
}
