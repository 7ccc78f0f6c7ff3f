/*
 * Reads the switch on every call, so a change applies from the next line.
 */
#include "app/DebugLog.h"

#include "platform/core/Defaults.h"
#include "platform/core/Log.h"

void DebugLog::write(std::string_view line) {
    if (Defaults::standard().boolean("loggerIsOn"))
        logMessage(line);
}
