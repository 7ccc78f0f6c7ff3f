#pragma once

// How items line up across a vertical flow.
enum class HorizontalAlignment {
    left,
    right,
    centerX,
};
