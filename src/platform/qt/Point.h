#pragma once

// A point in screen coordinates with the origin at the lower-left corner of the
// primary screen and y growing upwards.
struct Point {
    double x = 0;
    double y = 0;

    bool operator==(const Point&) const = default;
};
