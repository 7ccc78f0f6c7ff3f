/*
 * Formats an integer tick count as hours, minutes and seconds, passing none through.
 */
#include "engine/TimeTransformer.h"

#include "engine/TimeManager.h"

std::optional<std::string> TimeTransformer::transformedValue(const Value& value) const {
    if (value.isNone())
        return std::nullopt;
    return TimeManager::formatTimeInTicks(value.intValue());
}
