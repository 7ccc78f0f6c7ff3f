#pragma once

#include "engine/DarkModeSource.h"

// The desktop's dark appearance, as the system-version service reports it.
class DesktopDarkModeSource : public DarkModeSource {
public:
    bool isDarkMode() override;
};
