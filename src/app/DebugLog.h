#pragma once

#include <string_view>

// The application's debug lines: written to the system log only while the
// user default "loggerIsOn" is set.
class DebugLog {
public:
    static void write(std::string_view line);

    DebugLog() = delete;
};
