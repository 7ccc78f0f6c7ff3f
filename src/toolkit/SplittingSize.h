#pragma once

// How Wall::split sizes its sized part: an absolute length in points, or a
// fraction of the splitting wall.
enum class SplittingSize {
    constant,
    proportional,
};
