#pragma once

#include <QMetaType>

#include <cstdint>

// The checks of the layout validator that a view asks to be spared. There is
// no exemption for the autoresizing-mask check.
struct ValidationExemptions {
    int64_t rawValue = 0;

    static constexpr int64_t zeroSize = 1;
    static constexpr int64_t outsideBounds = 2;
    static constexpr int64_t ambiguousLayout = 4;
    static constexpr int64_t noSizeSource = 8;
    static constexpr int64_t all = -1;

    bool contains(int64_t member) const { return (rawValue & member) == member; }
    bool isEmpty() const { return rawValue == 0; }
    bool operator==(const ValidationExemptions&) const = default;
};

Q_DECLARE_METATYPE(ValidationExemptions)
