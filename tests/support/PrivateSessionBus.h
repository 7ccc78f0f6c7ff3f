#pragma once

#include "support/ChildProcess.h"

#include <string>

// A private D-Bus message bus (`dbus-daemon --session`) for tests of D-Bus
// clients and stand-in services; stopped when the object goes.
class PrivateSessionBus {
public:
    PrivateSessionBus() = default;
    ~PrivateSessionBus() { stop(); }

    bool start();
    void stop();

    // The bus address ("unix:path=…,guid=…"); empty before start().
    const std::string& address() const { return m_address; }

private:
    ChildProcess m_process;
    std::string m_address;
};
