#pragma once

// A date broken down in local time (month 1..12, day 1..31).
struct DateComponents {
    int year{2001};
    int month{1};
    int day{1};
    int hour{0};
    int minute{0};
    int second{0};
    double fraction{0};

    bool operator==(const DateComponents&) const = default;
};
