#pragma once

#include <algorithm>
#include <cmath>

// The strength of a constraint for the solver. Required constraints must hold. An optional one has a
// strength that orders it strictly against the others: the solver never gives up any amount of a
// stronger constraint to satisfy weaker ones, however many or however far off (strengths are levels
// of a lexicographic objective, not weights). Constraints of one strength share a level, where their
// violations add up.
//
// A view's intrinsic-size constraints (hugging its content, resisting its compression) sit just below
// their priority: an explicit constraint of the same priority wins over them, yet they still win over
// every explicit constraint of a lower priority (layout priorities are floats, and the step below is
// far smaller than the gap between neighbouring floats).
struct Strength {
    static constexpr double required = -1.0;

    static bool isRequired(double strength) { return strength < 0.0; }

    // The strength of a layout priority: the priority itself below 1000, required from 1000 on.
    static double fromPriority(double priority) {
        if (priority >= 1000.0)
            return required;
        return std::clamp(priority, 0.0, 999.99);
    }

    // The strength of an intrinsic-size constraint of the given layout priority.
    static double ofIntrinsicSize(double priority) {
        const double strength = fromPriority(priority);
        if (isRequired(strength))
            return strength;
        return strength - std::ldexp(strength, -30);
    }
};
