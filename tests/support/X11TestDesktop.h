#pragma once

#include "support/ChildProcess.h"
#include "support/XvfbServer.h"

#include <optional>
#include <string>
#include <vector>

// A private desktop for tests that run on Qt's xcb platform: an X server and,
// on request, a window manager (openbox), a system tray host (trayer) and a
// compositing manager (xcompmgr).
// start() points DISPLAY and QT_QPA_PLATFORM at it, so the QApplication made
// afterwards connects to it, and returns once the window manager handles
// requests.
// Everything stops when the object goes.
class X11TestDesktop {
public:
    struct Options {
        bool windowManager{true};
        bool trayHost{false};
        // The colour of the tray host's panel, "0xRRGGBB"; its theme's when empty.
        std::string trayTint;
        bool compositor{false};
        // Displays side by side, 1024 × 768 each (see XvfbServer::start).
        int monitors{1};
    };

    ~X11TestDesktop() { stop(); }

    bool start(Options options);
    void stop();

    // Starts or stops the compositing manager; answers once the X server
    // reports the change (the compositing selection has or lacks an owner).
    bool setCompositing(bool on);
    // Restarts the tray host with a panel of this colour ("0xRRGGBB"; its
    // theme's when empty).
    bool restartTrayHost(const std::string& tint);
    // Paints the root window in one colour (xsetroot -solid, e.g. "#f0f0f0").
    bool setRootColour(const std::string& colour);

    XvfbServer& server() { return m_server; }
    ChildProcess& windowManager() { return m_windowManager; }

    // Whether the executable was only asked to list its tests, which needs no desktop.
    static bool isListingTests(int argc, char** argv);

private:
    bool startTrayHost(const std::string& tint);
    bool windowManagerIsRunning() const;
    // Whether the window manager's event loop answers a request (see the .cpp).
    bool windowManagerHandlesRequests();
    // The root window's _NET_NUMBER_OF_DESKTOPS; none before the window manager sets it.
    std::optional<int> numberOfDesktops() const;
    // Whether an X client of this display prints the text.
    bool clientPrints(const std::vector<std::string>& arguments, const std::string& text) const;
    bool compositingSelectionOwned() const;

    XvfbServer m_server;
    ChildProcess m_windowManager;
    ChildProcess m_trayHost;
    ChildProcess m_compositor;
};
