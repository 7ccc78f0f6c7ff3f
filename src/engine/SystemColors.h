#pragma once

#include "platform/core/Color.h"

// The desktop's own colours as the states draw the status item with them.
// Like the rest of the engine's colours they follow the desktop's dark mode.
class SystemColors {
public:
    // Black on a light desktop, white on a dark one.
    static Color textColor();

    SystemColors() = delete;
};
