#pragma once

#include "toolkit/LayoutDirective.h"

#include <optional>

// An item of a horizontal flow with an optional minimum width (read by no directive).
struct FlexibleLayoutItem {
    LayoutDirectivePointer directive;
    std::optional<double> minWidth;
};
