#pragma once

#include "support/ChildProcess.h"

#include <string>

// A private D-Bus message bus (`dbus-daemon --session`) for tests of D-Bus
// clients and stand-in services; stopped when the object goes.
class PrivateSessionBus {
public:
    enum class Activation {
        // The desktop's activatable services start on demand, as on a real session bus.
        Standard,
        // Nothing is started on demand: a call to a name nobody owns fails at once,
        // and no service outlives the test.
        None,
    };

    PrivateSessionBus() = default;
    ~PrivateSessionBus() { stop(); }

    bool start(Activation activation = Activation::Standard);
    void stop();

    // The bus address ("unix:path=…,guid=…"); empty before start().
    const std::string& address() const { return m_address; }

private:
    ChildProcess m_process;
    std::string m_address;
    std::string m_configFile;
};
