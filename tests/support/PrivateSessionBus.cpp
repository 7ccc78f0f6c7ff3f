/*
 * Runs a dbus-daemon as a child process and learns its address from a pipe on descriptor 3.
 * Without activation, the daemon reads a temporary configuration file that lives until stop(). A
 * non-empty address marks the bus as started, and failures after the launch attempt go through
 * stop(), which leaves the object ready for another start().
 */
#include "support/PrivateSessionBus.h"

#include <cstdio>
#include <cstdlib>
#include <unistd.h>

namespace {

// The session bus's own rules, without its service folders.
constexpr const char* kConfigWithoutActivation = R"(<!DOCTYPE busconfig PUBLIC
 "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>session</type>
  <listen>unix:tmpdir=/tmp</listen>
  <auth>EXTERNAL</auth>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
)";

// Writes the text to a new temporary file; its path, or empty.
std::string writeTemporaryFile(const char* text) {
    char path[] = "/tmp/ostrel-bus-XXXXXX.conf";
    // The 5 is the length of ".conf", the suffix that mkstemps leaves alone while it fills in the
    // X's before it.
    const int fd = ::mkstemps(path, 5);
    if (fd < 0)
        return {};
    FILE* file = ::fdopen(fd, "w");
    if (!file) {
        ::close(fd);
        ::unlink(path);
        return {};
    }
    const bool written = std::fputs(text, file) >= 0;
    // Buffered text may reach the disk only on closing, so a failed close also means an incomplete
    // file.
    if (std::fclose(file) != 0 || !written) {
        ::unlink(path);
        return {};
    }
    return path;
}

} // namespace

bool PrivateSessionBus::start(Activation activation) {
    // A second call keeps the running bus, whatever activation it asks for.
    if (!m_address.empty())
        return true;
    std::vector<std::string> arguments{"dbus-daemon", "--nofork", "--nopidfile", "--print-address=3"};
    if (activation == Activation::None) {
        m_configFile = writeTemporaryFile(kConfigWithoutActivation);
        if (m_configFile.empty())
            return false;
        arguments.push_back("--config-file=" + m_configFile);
    } else {
        arguments.push_back("--session");
    }
    // The 3 must match --print-address=3 above.
    if (!m_process.start(arguments, {}, 3)) {
        stop();
        return false;
    }
    auto address = m_process.readLine(20);
    if (!address || address->empty()) {
        stop();
        return false;
    }
    m_address = *address;
    return true;
}

void PrivateSessionBus::stop() {
    m_process.stop();
    m_address.clear();
    if (!m_configFile.empty()) {
        ::unlink(m_configFile.c_str());
        m_configFile.clear();
    }
}
