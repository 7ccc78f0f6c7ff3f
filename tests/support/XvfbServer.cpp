#include "support/XvfbServer.h"

bool XvfbServer::start() {
    if (!m_displayName.empty())
        return true;
    // Descriptor 3 of the server carries the display number it chose.
    if (!m_process.start(
            {"Xvfb", "-displayfd", "3", "-nolisten", "tcp", "-screen", "0", "1024x768x24", "-noreset"}, {},
            3))
        return false;
    auto number = m_process.readLine(20);
    if (!number || number->empty()) {
        m_process.stop();
        return false;
    }
    m_displayName = ":" + *number;
    return true;
}

void XvfbServer::stop() {
    m_process.stop();
    m_displayName.clear();
}

int XvfbServer::runClient(const std::vector<std::string>& arguments, double timeoutSeconds) const {
    return ChildProcess::run(arguments, {{"DISPLAY", m_displayName}}, timeoutSeconds);
}
