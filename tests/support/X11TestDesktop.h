#pragma once

#include "support/ChildProcess.h"
#include "support/XvfbServer.h"

// A private desktop for tests that run on Qt's xcb platform: an X server and,
// on request, a window manager (openbox) and a system tray host (trayer).
// start() points DISPLAY and QT_QPA_PLATFORM at it, so the QApplication made
// afterwards connects to it. Everything stops when the object goes.
class X11TestDesktop {
public:
    struct Options {
        bool windowManager{true};
        bool trayHost{false};
        // Displays side by side, 1024 × 768 each (see XvfbServer::start).
        int monitors{1};
    };

    ~X11TestDesktop() { stop(); }

    bool start(Options options);
    void stop();

    XvfbServer& server() { return m_server; }
    ChildProcess& windowManager() { return m_windowManager; }

    // Whether the executable was only asked to list its tests, which needs no desktop.
    static bool isListingTests(int argc, char** argv);

private:
    XvfbServer m_server;
    ChildProcess m_windowManager;
    ChildProcess m_trayHost;
};
