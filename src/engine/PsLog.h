#pragma once

#include <concepts>
#include <string>
#include <string_view>
#include <vector>

// The debug-log switch: set from the user default "loggerIsOn" by DebugManager.
// While it is off, ps_log evaluates neither its format nor its arguments.
extern bool loggerIsOn;

// Writes a debug line through the system log.
void psLogWrite(const std::string& format, const std::vector<std::string>& arguments);

inline std::string psLogText(std::string_view text) {
    return std::string(text);
}
inline std::string psLogText(const char* text) {
    return text ? std::string(text) : std::string("(null)");
}
inline std::string psLogText(bool flag) {
    return flag ? "YES" : "NO";
}
template<typename Number>
requires std::integral<Number> || std::floating_point<Number> std::string psLogText(Number number) {
    return std::to_string(number);
}

template<typename... Arguments>
void psLogFormat(const std::string& format, const Arguments&... arguments) {
    psLogWrite(format, {psLogText(arguments)...});
}

// ps_log("message for %@ shown %d times", name, count): the placeholders are
// filled by position; no argument is ever used as a format. While logging is
// off nothing after the test of the switch is evaluated.
#define ps_log(...)                                                                                          \
    do {                                                                                                     \
        if (::loggerIsOn)                                                                                    \
            ::psLogFormat(__VA_ARGS__);                                                                      \
    } while (false)
