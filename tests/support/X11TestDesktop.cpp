#include "support/X11TestDesktop.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <optional>
#include <thread>
#include <vector>

namespace {

// Waits until the condition holds, for at most `seconds`.
bool waitUntil(const std::function<bool()>& condition, double seconds) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!condition()) {
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

} // namespace

bool X11TestDesktop::start(Options options) {
    if (!m_server.start(options.monitors)) {
        std::fprintf(stderr, "could not start Xvfb\n");
        return false;
    }
    const std::string display = m_server.displayName();
    setenv("DISPLAY", display.c_str(), 1);
    setenv("QT_QPA_PLATFORM", "xcb", 1);
    if (options.windowManager) {
        m_windowManager.start({"openbox", "--sm-disable"}, {{"DISPLAY", display}});
        // Windows shown before the window manager runs are taken over half-way.
        if (!waitUntil([&] { return windowManagerIsRunning(); }, 10) || !windowManagerHandlesRequests()) {
            std::fprintf(stderr, "the window manager did not start\n");
            return false;
        }
    }
    if (options.trayHost)
        startTrayHost(options.trayTint);
    if (options.compositor)
        setCompositing(true);
    return true;
}

bool X11TestDesktop::clientPrints(const std::vector<std::string>& arguments, const std::string& text) const {
    ChildProcess client;
    if (!client.start(arguments, {{"DISPLAY", m_server.displayName()}}, 1))
        return false;
    bool found = false;
    while (auto line = client.readLine(2.0))
        found = found || line->find(text) != std::string::npos;
    client.wait(2.0);
    return found;
}

bool X11TestDesktop::windowManagerIsRunning() const {
    // A running manager names itself on the root window.
    return clientPrints({"xprop", "-root", "_NET_SUPPORTING_WM_CHECK"}, "window id");
}

std::optional<int> X11TestDesktop::numberOfDesktops() const {
    for (const std::string& line : ChildProcess::outputLines({"xprop", "-root", "_NET_NUMBER_OF_DESKTOPS"},
                                                             {{"DISPLAY", m_server.displayName()}})) {
        if (auto equals = line.find(" = "); equals != std::string::npos)
            return std::atoi(line.c_str() + equals + 3);
    }
    return std::nullopt;
}

bool X11TestDesktop::windowManagerHandlesRequests() {
    // Openbox names itself on the root window before its start-up is over, and
    // the events that come in meanwhile (a panel's map request) wait in its
    // queue until another event wakes it. A request it answers visibly, asked
    // again until it is answered, proves its event loop has handled all before:
    // one more desktop, then the number there was.
    if (!waitUntil([&] { return numberOfDesktops().has_value(); }, 10))
        return false;
    const int desktops = *numberOfDesktops();
    for (const int wanted : {desktops + 1, desktops}) {
        const bool answered = waitUntil(
            [&] {
                m_server.runClient({"xdotool", "set_num_desktops", std::to_string(wanted)});
                return waitUntil([&] { return numberOfDesktops() == wanted; }, 0.2);
            },
            10);
        if (!answered)
            return false;
    }
    return true;
}

bool X11TestDesktop::startTrayHost(const std::string& tint) {
    std::vector<std::string> arguments{"trayer", "--edge",  "top", "--align",  "right", "--widthtype",
                                       "pixel",  "--width", "120", "--height", "24"};
    // The tint colours the panel only on a "transparent" panel; alpha 0 makes
    // the tint opaque.
    for (const std::string& option :
         tint.empty() ? std::vector<std::string>{"--transparent", "false"}
                      : std::vector<std::string>{"--transparent", "true", "--alpha", "0", "--tint", tint})
        arguments.push_back(option);
    return m_trayHost.start(arguments, {{"DISPLAY", m_server.displayName()}});
}

bool X11TestDesktop::restartTrayHost(const std::string& tint) {
    m_trayHost.stop();
    return startTrayHost(tint);
}

bool X11TestDesktop::compositingSelectionOwned() const {
    // xcompmgr owns the compositing selection through a window of its name.
    return clientPrints({"xwininfo", "-root", "-tree"}, "\"xcompmgr\"");
}

bool X11TestDesktop::setCompositing(bool on) {
    if (on && !m_compositor.isRunning() &&
        !m_compositor.start({"xcompmgr"}, {{"DISPLAY", m_server.displayName()}}))
        return false;
    if (!on)
        m_compositor.stop();
    return waitUntil([&] { return compositingSelectionOwned() == on; }, 10);
}

bool X11TestDesktop::setRootColour(const std::string& colour) {
    return m_server.runClient({"xsetroot", "-solid", colour}) == 0;
}

void X11TestDesktop::stop() {
    m_compositor.stop();
    m_trayHost.stop();
    m_windowManager.stop();
    m_server.stop();
}

bool X11TestDesktop::isListingTests(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--gtest_list_tests") == 0)
            return true;
    }
    return false;
}
