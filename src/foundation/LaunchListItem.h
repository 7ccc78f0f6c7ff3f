#pragma once

#include "foundation/LaunchTrigger.h"

#include <functional>

// An action and when it is due.
struct LaunchListItem {
    LaunchTrigger trigger;
    std::function<void()> function;
};
