#pragma once

// The edge of the splitting wall along which Wall::split puts the sized part.
enum class SplitDirection {
    top,
    bottom,
    left,
    right,
};
