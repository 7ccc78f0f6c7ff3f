#pragma once

#include <string>
#include <vector>

class Bundle;

// Whether a bundle holds what the program cannot start without: the stretch
// and tip indexes with every card and page they name, and the preferences'
// sidebar list. Run as `ostrel --check-resources`, the program checks its own
// bundle and exits, so a copy of it can be tried before it takes over.
class ResourceCheck {
public:
    static constexpr const char* commandLineOption = "--check-resources";

    // What is missing from the bundle, one line each; empty when nothing is.
    static std::vector<std::string> missingResources(const Bundle& bundle);

    // Checks the program's own bundle: prints where it is, or what is missing,
    // and answers the exit code (0 when everything is found).
    static int run();

    ResourceCheck() = delete;
};
