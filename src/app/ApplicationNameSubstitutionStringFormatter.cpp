/*
 * Applies the name rewriting in one direction only: text is rewritten for display, but text read
 * back is stored unchanged. A stored "Ostrel 4" thus shows as "Ostrel 5" and is saved as that once
 * the shown text is read back.
 */
#include "app/ApplicationNameSubstitutionStringFormatter.h"

#include "app/ApplicationNameSubstitutionManager.h"

std::optional<std::string> ApplicationNameSubstitutionStringFormatter::stringForObjectValue(
    const std::optional<std::string>& value) const {
    if (!value)
        return std::nullopt;
    return ApplicationNameSubstitutionManager::substitute(*value);
}

bool ApplicationNameSubstitutionStringFormatter::getObjectValue(std::optional<std::string>& value,
                                                                const std::string& text) const {
    value = text;
    return true;
}
