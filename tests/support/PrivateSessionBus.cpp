#include "support/PrivateSessionBus.h"

bool PrivateSessionBus::start() {
    if (!m_address.empty())
        return true;
    if (!m_process.start({"dbus-daemon", "--session", "--nofork", "--nopidfile", "--print-address=3"}, {}, 3))
        return false;
    auto address = m_process.readLine(20);
    if (!address || address->empty()) {
        m_process.stop();
        return false;
    }
    m_address = *address;
    return true;
}

void PrivateSessionBus::stop() {
    m_process.stop();
    m_address.clear();
}
