/*
 * Fills a debug line's placeholders and logs it without testing the switch.
 */
#include "engine/PsLog.h"

#include "platform/core/Localization.h"
#include "platform/core/Log.h"

bool loggerIsOn = false;

void psLogWrite(const std::string& format, const std::vector<std::string>& arguments) {
    logMessage(formatPositional(format, arguments));
}
