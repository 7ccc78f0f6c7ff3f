#pragma once

#include <string_view>

// The system log: a line on standard error, prefixed with the program name.
void logMessage(std::string_view message);

// A line on standard output, for debugging output the user asked for.
void debugPrint(std::string_view message);

// A programming error: prints "Fatal error: <message>" on standard error and aborts.
[[noreturn]] void fatal(std::string_view message);

// Reports the source file, the line and the fault text, then calls fatal.
[[noreturn]] void assertionFailed(const char* file, int line, std::string_view fault);

#define OSTREL_ASSERT(condition, fault)                                                                      \
    do {                                                                                                     \
        if (!(condition))                                                                                    \
            assertionFailed(__FILE__, __LINE__, fault);                                                      \
    } while (false)
