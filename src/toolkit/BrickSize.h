#pragma once

// A bricks factory's size setting. `inherited` lets the nearest enclosing
// wall's factory decide (standard at the top); it never reaches a brick.
// `standard` sets no size at all.
enum class BrickSize {
    standard,
    mini,
    small,
    inherited,
};
