#pragma once

#include "platform/core/PropertyList.h"
#include "support/ChildProcess.h"
#include "support/TemporaryXdgDirs.h"

#include <QImage>
#include <QRect>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

struct xcb_connection_t;
class X11TestDesktop;

// The private desktop the tests run on (window manager, tray host), made by main().
extern X11TestDesktop* g_desktop;

// The built program, run on the private desktop with a settings file of the
// test's making, in folders of its own.
class ProgramOnTheDesktop {
public:
    // The settings file holds `settings`; a returning user's (no setup
    // assistant) unless they say otherwise.
    explicit ProgramOnTheDesktop(PropertyList::Dictionary settings = {});

    static std::string path();
    static bool isBuilt();

    bool start();
    // SIGTERM, as the session's end sends it; the exit status.
    int quit();
    bool isRunning() { return m_process.isRunning(); }
    pid_t pid() const { return m_process.pid(); }

    // The settings file as the program left it.
    std::optional<PropertyList> savedSettings() const;
    const TemporaryXdgDirs& dirs() const { return m_dirs; }

    // A stored key combination as the settings file holds it.
    static PropertyList keyCombo(uint32_t carbonKeyCode, uint32_t carbonModifiers);
    // The state parameters of a 10 s work interval, a 2 s countdown and a 12 s
    // break (a stretch for 7 s, a tip for 3 s, then the plain break).
    static PropertyList shortIntervals();

private:
    TemporaryXdgDirs m_dirs;
    ChildProcess m_process;
};

// What the desktop shows, read from the X server, and input through it.
namespace Desktop {

// Polls the condition every 20 ms for at most `seconds`.
bool waitFor(const std::function<bool()>& condition, double seconds);
void pause(double seconds);

// The whole screen, saved as build/screenshots/<name>.png.
QImage screenshot(const std::string& name);

// The window tree of the display, as xwininfo prints it.
std::string windowTree();
// Whether a window of the program sits inside the tray host's panel.
bool trayIconEmbedded();
// That window: the program's tray icon; 0 while there is none.
uint32_t trayIconWindow();
// A window's own contents as xwd reads them, saved as
// build/screenshots/<name>.png. Where a compositing manager runs, they are
// what the window drew, even where other windows cover it.
QImage windowContents(uint32_t window, const std::string& name);

// The window manager's active window; 0 when none.
uint32_t activeWindow();
// The process that owns the window (_NET_WM_PID).
std::optional<int64_t> processOf(uint32_t window);
// The window's place on the screen.
QRect geometryOf(uint32_t window);
// The window manager's windows of the process, bottom to top.
std::vector<uint32_t> windowsOf(int64_t processId);
// Whether the window covers the whole screen.
bool coversTheScreen(uint32_t window);
// Whether the message window (a countdown, a warning) is on screen.
bool showsMessage();
// That window; 0 while there is none.
uint32_t messageWindow();
// A window's opacity as the X server holds it, from 0 to 1 (1 where the
// window states none).
double opacityOf(uint32_t window);
// Moves the pointer to and fro every 0.2 s, as a person at work, until the
// countdown message shows when the work stops (at most `seconds`); idle from
// then on. How much work fills an interval depends on how punctually a
// loaded machine runs the program's ticks, so it works on in short rounds
// until the program says the interval is full.
bool workUntilTheCountdown(double seconds = 40);
// Whether the window manager shows the window as a dialog (_NET_WM_WINDOW_TYPE).
bool isDialog(uint32_t window);
// Asks the window manager to activate the window, as xdotool does.
bool activate(uint32_t window);

// xdotool: `key`, `keydown`, `keyup` with keys such as "ctrl+alt+b".
bool type(const std::string& keys);
bool keyDown(const std::string& keys);
bool keyUp(const std::string& keys);
// Clicks the left button at a point of the screen.
bool click(const QPoint& point);

} // namespace Desktop

// Another program: a window of a second X client that counts the key presses
// it receives.
class OtherProgram {
public:
    OtherProgram();
    ~OtherProgram();
    OtherProgram(const OtherProgram&) = delete;
    OtherProgram& operator=(const OtherProgram&) = delete;

    // Asks the window manager until the window is the active one.
    bool activate();
    uint32_t window() const { return m_window; }
    // The key presses received so far.
    int keyPresses();

private:
    xcb_connection_t* m_connection = nullptr;
    uint32_t m_window = 0;
    int m_keyPresses = 0;
};
