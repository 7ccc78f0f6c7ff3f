#pragma once

#include "platform/core/TimeInterval.h"

#include <optional>
#include <string>
#include <string_view>

// The text of a date in an XML property list, "2001-01-01T00:00:00Z" (UTC),
// over the whole range of dates: years before 1000 and after 9999 have as many
// digits as they need, years before 1 a minus sign. Whole seconds.
class PropertyListDate {
public:
    // Nothing when the text is no date of that form (an optional fraction of a
    // second is read too).
    static std::optional<TimeInterval> fromXmlText(std::string_view text);
    // Nothing for a date that is not finite or lies beyond about 285 million
    // years from now.
    static std::optional<std::string> xmlText(TimeInterval date);

    // The largest distance from 2001 a date may have, in seconds (2^53).
    static constexpr double kLimit = 9007199254740992.0;
};
