#pragma once

// An axis of layout, with the original platform's raw values.
enum class LayoutOrientation {
    horizontal = 0,
    vertical = 1,
};
