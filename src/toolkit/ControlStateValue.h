#pragma once

// The state of a two- or three-state button, with the original platform's raw values.
enum class ControlStateValue {
    mixed = -1,
    off = 0,
    on = 1,
};
