#include "support/XvfbServer.h"

#include <algorithm>

bool XvfbServer::start(int monitors) {
    if (!m_displayName.empty())
        return true;
    monitors = std::max(1, monitors);
    const std::string size = std::to_string(1024 * monitors) + "x768x24";
    // Descriptor 3 of the server carries the display number it chose.
    if (!m_process.start({"Xvfb", "-displayfd", "3", "-nolisten", "tcp", "-screen", "0", size, "-noreset"},
                         {}, 3))
        return false;
    auto number = m_process.readLine(20);
    if (!number || number->empty()) {
        m_process.stop();
        return false;
    }
    m_displayName = ":" + *number;
    if (monitors > 1) {
        // RandR monitors split the one output: the first takes the output (and
        // so its primary place), the others are virtual.
        for (int i = 0; i < monitors; ++i) {
            const std::string geometry = "1024/270x768/203+" + std::to_string(1024 * i) + "+0";
            const std::string output = i == 0 ? "screen" : "none";
            if (runClient({"xrandr", "--setmonitor", "monitor-" + std::to_string(i + 1), geometry, output}) !=
                0) {
                stop();
                return false;
            }
        }
        runClient({"xrandr", "--output", "screen", "--primary"});
    }
    return true;
}

void XvfbServer::stop() {
    m_process.stop();
    m_displayName.clear();
}

int XvfbServer::runClient(const std::vector<std::string>& arguments, double timeoutSeconds) const {
    return ChildProcess::run(arguments, {{"DISPLAY", m_displayName}}, timeoutSeconds);
}
