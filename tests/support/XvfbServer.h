#pragma once

#include "support/ChildProcess.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

// A private X server: `Xvfb :N -nolisten tcp` on a display number the server
// picks as free (-displayfd), stopped when the object goes.
class XvfbServer {
public:
    XvfbServer() = default;
    ~XvfbServer() { stop(); }

    // One screen of `monitors` displays side by side, each 1024 × 768, the
    // first on the left and primary.
    bool start(int monitors = 1);
    void stop();
    bool isRunning() { return m_process.isRunning(); }

    // ":N"; empty before start().
    const std::string& displayName() const { return m_displayName; }

    // Runs an X client (e.g. xdotool) against this server: DISPLAY set, argument list, no shell.
    int runClient(const std::vector<std::string>& arguments, double timeoutSeconds = 10) const;

private:
    ChildProcess m_process;
    std::string m_displayName;
};
