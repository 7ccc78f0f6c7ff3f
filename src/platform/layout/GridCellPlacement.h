#pragma once

// Where a grid cell's content view sits in its cell, with the original platform's raw values.
// `inherited` takes the row's (y) or column's (x) placement, then the grid's; `none` only keeps the
// view inside the cell.
enum class GridCellPlacement {
    inherited = 0,
    none = 1,
    leading = 2,
    top = 2,
    trailing = 3,
    bottom = 3,
    center = 4,
    fill = 5,
};

// The size a grid row or column takes when it has no explicit one: that of its content.
inline constexpr double GridViewSizeForContent = -1.0;
