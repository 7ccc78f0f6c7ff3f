#pragma once

#include "platform/core/Value.h"

#include <optional>
#include <string>

// Shows a tick parameter as a time ("00:20:00") where the interface binds one;
// one-way only. Registered under the name "TimeTransformer".
class TimeTransformer {
public:
    static constexpr const char* name = "TimeTransformer";
    static bool allowsReverseTransformation() { return false; }

    // None for none; otherwise the longest tick format of the value's integer.
    std::optional<std::string> transformedValue(const Value& value) const;
};
