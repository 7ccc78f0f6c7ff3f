#pragma once

#include "engine/DarkModeSource.h"

// Always the light appearance.
class NullDarkModeSource : public DarkModeSource {
public:
    bool isDarkMode() override { return false; }
};
