#pragma once

// How items line up across a horizontal flow.
enum class VerticalAlignment {
    top,
    bottom,
    centerY,
    baseline,
};
