#pragma once

#include <algorithm>
#include <cmath>

// The weight of a constraint in the solver's objective. Required constraints must hold; the weight
// of an optional one grows steeply with its priority (1…999), so that a higher priority wins over a
// lower one unless the lower one's violation is thousands of times larger.
struct Strength {
    static constexpr double required = -1.0;

    static bool isRequired(double strength) { return strength < 0.0; }

    // The weight for a layout priority; 1000 and above is required.
    static double fromPriority(double priority) {
        if (priority >= 1000.0)
            return required;
        return std::pow(10.0, std::clamp(priority, 0.0, 999.99) / 150.0);
    }
};
