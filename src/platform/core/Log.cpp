/*
 * Writes messages as single lines to the standard streams and ends the program on fatal faults. A
 * failed assertion is turned into a message and passed to fatal, which prints it before aborting.
 */
#include "platform/core/Log.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

void writeLine(FILE* stream, std::string_view prefix, std::string_view message) {
    std::string line;
    line.reserve(prefix.size() + message.size() + 1);
    line.append(prefix);
    line.append(message);
    line.push_back('\n');
    // The line goes out in one call, newline included, and is flushed at once because abort need
    // not flush buffered output.
    std::fwrite(line.data(), 1, line.size(), stream);
    std::fflush(stream);
}

} // namespace

void logMessage(std::string_view message) {
    std::string prefix = program_invocation_short_name;
    prefix += ": ";
    writeLine(stderr, prefix, message);
}

void debugPrint(std::string_view message) {
    writeLine(stdout, "", message);
}

void fatal(std::string_view message) {
    writeLine(stderr, "Fatal error: ", message);
    std::abort();
}

void assertionFailed(const char* file, int line, std::string_view fault) {
    std::string_view path = file;
    // Keeps only the file name: "src/core/Log.cpp" becomes "Log.cpp". A path without a slash stays
    // whole.
    if (auto slash = path.rfind('/'); slash != std::string_view::npos)
        path.remove_prefix(slash + 1);
    std::string message(path);
    message += ":" + std::to_string(line) + ": ";
    message += fault;
    fatal(message);
}
