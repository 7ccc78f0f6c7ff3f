#include "app/DesktopDarkModeSource.h"

#include "foundation/MacOSVersion.h"

bool DesktopDarkModeSource::isDarkMode() {
    return MacOSVersion::singleton().isDarkMode();
}
