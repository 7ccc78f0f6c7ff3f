#pragma once

// How the two sides of a layout constraint relate, with the original platform's raw values.
enum class LayoutRelation {
    lessThanOrEqual = -1,
    equal = 0,
    greaterThanOrEqual = 1,
};
