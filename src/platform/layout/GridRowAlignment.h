#pragma once

// A grid row's or cell's vertical alignment of its content: baseline alignment across the row.
enum class GridRowAlignment {
    inherited = 0,
    none = 1,
    firstBaseline = 2,
    lastBaseline = 3,
};
