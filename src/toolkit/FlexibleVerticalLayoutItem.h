#pragma once

#include "toolkit/LayoutDirective.h"

#include <optional>

// An item of a vertical flow with an optional minimum height (read by no directive).
struct FlexibleVerticalLayoutItem {
    LayoutDirectivePointer directive;
    std::optional<double> minHeight;
};
