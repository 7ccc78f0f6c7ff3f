#pragma once

// An axis of layout, or both (read by no directive).
enum class AxisEnum {
    x,
    y,
    both,
};
