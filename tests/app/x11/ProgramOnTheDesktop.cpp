/*
 * Runs the built program as a child process against private settings and data folders, then
 * watches and drives it from outside, as a user at the desktop would. State is read over one
 * shared X connection from window properties, and from the output of xwininfo, xdotool and xwd;
 * input goes through xdotool. The settings file is written on construction, so it is in place
 * before start(). Most queries answer 0, an empty value or nullopt when a window or property is
 * absent, which lets them serve as conditions polled by waitFor. OtherProgram holds a separate
 * connection, so that the X server sees it as another client.
 */
#include "ProgramOnTheDesktop.h"

#include "XwdImage.h"

#include "platform/core/PropertyListSerialization.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>
#include <QThread>
#include <xcb/xcb.h>

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <sstream>

namespace fs = std::filesystem;

namespace {

// A connection of the test's own for reading the desktop's state.
xcb_connection_t* connection() {
    // Opened on the first call and kept until the process ends, so callers must not disconnect it.
    static xcb_connection_t* c = xcb_connect(nullptr, nullptr);
    return c;
}

xcb_window_t rootWindow(xcb_connection_t* c) {
    return xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
}

xcb_atom_t atom(xcb_connection_t* c, const char* name) {
    // The 0 is only_if_exists: a name the server does not know yet is interned, not answered with
    // none. The length leaves out the terminating null.
    auto* reply = xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, uint16_t(std::strlen(name)), name), nullptr);
    const xcb_atom_t result = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(reply);
    return result;
}

// Reads a property made of 32-bit items, at most 4096 of them. A missing property, one of another
// type or a failed request gives an empty vector, so callers need only test for that.
std::vector<uint32_t> cardinals(xcb_window_t window, const char* property, xcb_atom_t type) {
    xcb_connection_t* c = connection();
    std::vector<uint32_t> values;
    auto* reply =
        xcb_get_property_reply(c, xcb_get_property(c, 0, window, atom(c, property), type, 0, 4096), nullptr);
    if (reply && reply->format == 32) {
        const auto* data = static_cast<const uint32_t*>(xcb_get_property_value(reply));
        // The value length is in bytes, hence the division: 12 bytes are 3 items.
        values.assign(data, data + xcb_get_property_value_length(reply) / 4);
    }
    std::free(reply);
    return values;
}

bool xdotool(const std::vector<std::string>& arguments) {
    std::vector<std::string> command{"xdotool"};
    command.insert(command.end(), arguments.begin(), arguments.end());
    return ChildProcess::run(command) == 0;
}

} // namespace

ProgramOnTheDesktop::ProgramOnTheDesktop(PropertyList::Dictionary settings) {
    // emplace leaves an existing key alone, so a caller's own firstLaunch wins over this default.
    settings.emplace("firstLaunch", PropertyList(int64_t(1)));
    fs::create_directories(fs::path(m_dirs.defaultsPath()).parent_path());
    PropertyListSerialization::writeXml(PropertyList(settings), m_dirs.defaultsPath(), nullptr);
}

std::string ProgramOnTheDesktop::path() {
    if (const char* program = std::getenv("OSTREL_PROGRAM"))
        return program;
    return std::string(OSTREL_BINARY_DIR) + "/ostrel";
}

bool ProgramOnTheDesktop::isBuilt() {
    return fs::exists(path());
}

bool ProgramOnTheDesktop::start() {
    // The two XDG folders must be those of m_dirs, where the constructor wrote the settings and
    // savedSettings() reads them. The xcb platform keeps the program on X11, where the Desktop
    // functions can see its windows.
    return m_process.start({path()}, {{"XDG_CONFIG_HOME", m_dirs.configHome()},
                                      {"XDG_DATA_HOME", m_dirs.dataHome()},
                                      {"QT_QPA_PLATFORM", "xcb"}});
}

int ProgramOnTheDesktop::quit() {
    if (!m_process.signal(SIGTERM))
        return -1;
    return m_process.wait(10);
}

std::optional<PropertyList> ProgramOnTheDesktop::savedSettings() const {
    std::string error;
    return PropertyListSerialization::readXml(m_dirs.defaultsPath(), &error);
}

PropertyList ProgramOnTheDesktop::keyCombo(uint32_t carbonKeyCode, uint32_t carbonModifiers) {
    // The combination is stored as a string of JSON, not as a dictionary: keyCombo(11, 768) gives
    // {"carbonKeyCode":11,"carbonModifiers":768}.
    return PropertyList("{\"carbonKeyCode\":" + std::to_string(carbonKeyCode) +
                        ",\"carbonModifiers\":" + std::to_string(carbonModifiers) + "}");
}

PropertyList ProgramOnTheDesktop::shortIntervals() {
    // Durations are in ticks, four to the second: 40 ticks are the 10 s interval and 8 the 2 s
    // countdown.
    PropertyList::Dictionary working{
        {"intervalBetweenBreaks", PropertyList(int64_t(40))},
        {"initialIntervalBetweenBreaks", PropertyList(int64_t(40))},
        {"idleTimeBeforeBreak", PropertyList(int64_t(8))},
        {"showWarning5MinutesBeforeBreak", PropertyList(false)},
        {"showWarning3MinutesBeforeBreak", PropertyList(false)},
        {"showWarning1MinuteBeforeBreak", PropertyList(false)},
    };
    // Of the 48 ticks, the stretch takes 28 and the tip 12, which leaves 8, or 2 s, for the plain
    // break. Changing one number shifts the others' share.
    PropertyList::Dictionary breakState{
        {"breakDuration", PropertyList(int64_t(48))},
        {"initialBreakDuration", PropertyList(int64_t(48))},
        {"currentBreakDuration", PropertyList(int64_t(48))},
        {"numberOfStretches", PropertyList(int64_t(1))},
        {"ticksPerStretch", PropertyList(int64_t(28))},
        {"numberOfTips", PropertyList(int64_t(1))},
        {"ticksPerTip", PropertyList(int64_t(12))},
    };
    return PropertyList(PropertyList::Dictionary{{"WorkingState", PropertyList(working)},
                                                 {"BreakState", PropertyList(breakState)}});
}

bool Desktop::waitFor(const std::function<bool()>& condition, double seconds) {
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < seconds * 1000) {
        if (condition())
            return true;
        QThread::msleep(20);
    }
    // One last look after the deadline, so a condition that came true during the final sleep still
    // counts, and a wait of 0 seconds still tests once. The loop sleeps without running Qt's event
    // loop.
    return condition();
}

bool Desktop::workUntilTheCountdown(double seconds) {
    QElapsedTimer timer;
    timer.start();
    // Twelve seconds of work first, then three more each time the countdown
    // has not come after a short rest (the message shows once input stops).
    for (int moves = 60; timer.elapsed() < seconds * 1000; moves = 15) {
        for (int step = 0; step < moves; ++step) {
            ChildProcess::run({"xdotool", "mousemove", std::to_string(200 + step % 2 * 40), "300"});
            QThread::msleep(200);
        }
        // No input is sent during this wait; that is the rest in which the message can appear.
        if (waitFor(showsMessage, 3))
            return true;
    }
    return false;
}

void Desktop::pause(double seconds) {
    QThread::msleep(static_cast<unsigned long>(seconds * 1000));
}

QImage Desktop::screenshot(const std::string& name) {
    const fs::path folder = fs::path(OSTREL_BINARY_DIR) / "screenshots";
    fs::create_directories(folder);
    QImage image = QGuiApplication::primaryScreen()->grabWindow(0).toImage();
    image.save(QString::fromStdString((folder / (name + ".png")).string()));
    return image;
}

std::string Desktop::windowTree() {
    ChildProcess xwininfo;
    if (!xwininfo.start({"xwininfo", "-root", "-tree"}, {}, 1))
        return {};
    std::string tree;
    while (auto line = xwininfo.readLine(2.0))
        tree += *line + "\n";
    xwininfo.wait(2.0);
    return tree;
}

bool Desktop::trayIconEmbedded() {
    return trayIconWindow() != 0;
}

// Finds the icon by the indentation of the tree: children are printed deeper than their parent, so
// the panel's subtree ends at the first line indented no deeper than the panel itself. A window of
// the program elsewhere in the tree is thereby passed over.
uint32_t Desktop::trayIconWindow() {
    std::istringstream tree(windowTree());
    std::string line;
    bool inPanel = false;
    size_t panelIndent = 0;
    while (std::getline(tree, line)) {
        const size_t indent = line.find_first_not_of(' ');
        if (inPanel && indent <= panelIndent)
            inPanel = false;
        if (line.find("\"panel\": (\"panel\" \"trayer\")") != std::string::npos) {
            inPanel = true;
            panelIndent = indent;
        } else if (inPanel && line.find("\"ostrel\"") != std::string::npos) {
            // "   0x60000d "ostrel": ("ostrel" "ostrel")  22x22+0+0  +1257+1"
            return uint32_t(std::stoul(line.substr(indent), nullptr, 16));
        }
    }
    return 0;
}

QImage Desktop::windowContents(uint32_t window, const std::string& name) {
    const QImage image = XwdImage::capture({"-id", std::to_string(window)});
    const fs::path folder = fs::path(OSTREL_BINARY_DIR) / "screenshots";
    fs::create_directories(folder);
    image.save(QString::fromStdString((folder / (name + ".png")).string()));
    return image;
}

uint32_t Desktop::activeWindow() {
    const auto values = cardinals(rootWindow(connection()), "_NET_ACTIVE_WINDOW", XCB_ATOM_WINDOW);
    return values.empty() ? 0 : values.front();
}

std::optional<int64_t> Desktop::processOf(uint32_t window) {
    if (window == 0)
        return std::nullopt;
    const auto values = cardinals(window, "_NET_WM_PID", XCB_ATOM_CARDINAL);
    if (values.empty())
        return std::nullopt;
    return int64_t(values.front());
}

QRect Desktop::geometryOf(uint32_t window) {
    xcb_connection_t* c = connection();
    auto* geometry = xcb_get_geometry_reply(c, xcb_get_geometry(c, window), nullptr);
    // xcb_get_geometry places a window relative to its parent, which may be the window manager's
    // frame. Translating the window's own origin to the root gives its place on the screen. If
    // either reply is missing, for instance because the window has gone, the rectangle stays null.
    auto* place = xcb_translate_coordinates_reply(
        c, xcb_translate_coordinates(c, window, rootWindow(c), 0, 0), nullptr);
    QRect rect;
    if (geometry && place)
        rect = QRect(place->dst_x, place->dst_y, geometry->width, geometry->height);
    std::free(geometry);
    std::free(place);
    return rect;
}

std::vector<uint32_t> Desktop::windowsOf(int64_t processId) {
    std::vector<uint32_t> windows;
    for (uint32_t window : cardinals(rootWindow(connection()), "_NET_CLIENT_LIST_STACKING", XCB_ATOM_WINDOW))
        if (processOf(window) == processId)
            windows.push_back(window);
    return windows;
}

bool Desktop::coversTheScreen(uint32_t window) {
    return window != 0 && geometryOf(window) == QGuiApplication::primaryScreen()->geometry();
}

bool Desktop::showsMessage() {
    return messageWindow() != 0;
}

uint32_t Desktop::messageWindow() {
    ChildProcess search;
    if (!search.start({"xdotool", "search", "--onlyvisible", "--name", "^Message$"}, {}, 1))
        return 0;
    const auto line = search.readLine(2.0);
    search.wait(2.0);
    // xdotool prints ids in decimal, one to a line; the first match is taken, and no line means no
    // such window.
    return line ? uint32_t(std::strtoul(line->c_str(), nullptr, 10)) : 0;
}

double Desktop::opacityOf(uint32_t window) {
    const auto values = cardinals(window, "_NET_WM_WINDOW_OPACITY", XCB_ATOM_CARDINAL);
    // The property scales opacity to the full 32-bit range: 0xcccccccc reads as 0.8.
    return values.empty() ? 1.0 : values.front() / double(0xffffffffu);
}

bool Desktop::isDialog(uint32_t window) {
    const xcb_atom_t dialog = atom(connection(), "_NET_WM_WINDOW_TYPE_DIALOG");
    // The property may list several types in order of preference; a dialog type at any place
    // counts.
    for (uint32_t type : cardinals(window, "_NET_WM_WINDOW_TYPE", XCB_ATOM_ATOM))
        if (type == dialog)
            return true;
    return false;
}

bool Desktop::activate(uint32_t window) {
    return xdotool({"windowactivate", "--sync", std::to_string(window)});
}

bool Desktop::type(const std::string& keys) {
    return xdotool({"key", keys});
}

bool Desktop::keyDown(const std::string& keys) {
    return xdotool({"keydown", keys});
}

bool Desktop::keyUp(const std::string& keys) {
    return xdotool({"keyup", keys});
}

bool Desktop::click(const QPoint& point) {
    // The click lands wherever the pointer is, so the move comes first, and a failed move sends no
    // click.
    return xdotool({"mousemove", std::to_string(point.x()), std::to_string(point.y())}) &&
           xdotool({"click", "1"});
}

OtherProgram::OtherProgram() {
    m_connection = xcb_connect(nullptr, nullptr);
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data;
    m_window = xcb_generate_id(m_connection);
    // The values must stand in the order of the mask bits below: background pixel, then event
    // mask. Without the key press mask the server would send no key events to count.
    const uint32_t values[] = {screen->white_pixel, XCB_EVENT_MASK_KEY_PRESS};
    xcb_create_window(m_connection, XCB_COPY_FROM_PARENT, m_window, screen->root, 100, 100, 400, 300, 0,
                      XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual,
                      XCB_CW_BACK_PIXEL | XCB_CW_EVENT_MASK, values);
    const char* title = "another program";
    xcb_change_property(m_connection, XCB_PROP_MODE_REPLACE, m_window, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, 8,
                        uint32_t(std::strlen(title)), title);
    xcb_map_window(m_connection, m_window);
    // Requests wait in xcb's buffer until flushed; without this the window might not appear.
    xcb_flush(m_connection);
}

OtherProgram::~OtherProgram() {
    // Closing the connection makes the server destroy the window too.
    xcb_disconnect(m_connection);
}

bool OtherProgram::activate() {
    // The request is sent anew each round, since one sent before the window manager has taken over
    // the window may come to nothing.
    return Desktop::waitFor(
        [&] {
            xcb_client_message_event_t event;
            std::memset(&event, 0, sizeof event);
            event.response_type = XCB_CLIENT_MESSAGE;
            event.format = 32;
            event.window = m_window;
            event.type = atom(m_connection, "_NET_ACTIVE_WINDOW");
            // Source indication 2 marks the request as a pager's, that is, a direct user action;
            // window managers may refuse an ordinary application's request to take the focus.
            event.data.data32[0] = 2;
            xcb_send_event(m_connection, 0, rootWindow(m_connection),
                           XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                           reinterpret_cast<const char*>(&event));
            xcb_flush(m_connection);
            QThread::msleep(50);
            return Desktop::activeWindow() == m_window;
        },
        5);
}

// Drains the events that have arrived, without blocking, and adds to a running total. A key just
// sent may not be counted yet, so poll for an expected number.
int OtherProgram::keyPresses() {
    while (xcb_generic_event_t* event = xcb_poll_for_event(m_connection)) {
        // The top bit marks events sent by another client; masking it counts those as well.
        if ((event->response_type & ~0x80) == XCB_KEY_PRESS)
            ++m_keyPresses;
        std::free(event);
    }
    return m_keyPresses;
}
