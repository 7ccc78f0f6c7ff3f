#pragma once

// A run of grid rows or columns: `length` indexes from `location`.
struct GridRange {
    int location = 0;
    int length = 0;

    int end() const { return location + length; }
    bool contains(int index) const { return index >= location && index < end(); }
    bool operator==(const GridRange&) const = default;
};
