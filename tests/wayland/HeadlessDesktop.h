#pragma once

#include "support/ChildProcess.h"
#include "support/PrivateSessionBus.h"

#include <map>
#include <string>

// A private Wayland desktop for tests: a headless compositor (mutter, or GNOME
// Shell on mutter) with one virtual 1280 × 800 monitor, on a private session
// bus (and, for GNOME Shell, a private system bus), with PipeWire and
// WirePlumber for screen recording. Everything lives in a temporary folder
// (runtime folder, home) and stops when the object goes.
//
// start() points this process's XDG_RUNTIME_DIR at the private runtime folder
// (PipeWire's and the compositor's sockets are there) and removes DISPLAY and
// WAYLAND_DISPLAY, so nothing started here reaches another desktop.
class HeadlessDesktop {
public:
    enum class Compositor { Mutter, GnomeShell };

    static constexpr int kWidth = 1280;
    static constexpr int kHeight = 800;

    explicit HeadlessDesktop(Compositor compositor)
        : m_compositor(compositor) {}
    ~HeadlessDesktop() { stop(); }
    HeadlessDesktop(const HeadlessDesktop&) = delete;
    HeadlessDesktop& operator=(const HeadlessDesktop&) = delete;

    // Empty when the desktop runs; otherwise why it could not start.
    std::string start();
    void stop();

    static const char* name(Compositor compositor);
    Compositor compositor() const { return m_compositor; }

    // What a client of this desktop needs in its environment.
    std::map<std::string, std::string> clientEnvironment() const;
    const std::string& sessionBusAddress() const { return m_sessionBus.address(); }
    const std::string& root() const { return m_root; }
    // Whether the compositor is still running; its last output lines otherwise help.
    bool compositorRunning() { return m_compositorProcess.isRunning(); }

private:
    bool waitForName(const std::string& name, double seconds);

    Compositor m_compositor;
    std::string m_root;
    std::string m_runtimeDir;
    PrivateSessionBus m_sessionBus;
    PrivateSessionBus m_systemBus;
    ChildProcess m_pipewire;
    ChildProcess m_wireplumber;
    ChildProcess m_compositorProcess;
};
