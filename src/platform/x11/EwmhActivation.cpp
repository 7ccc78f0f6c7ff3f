/*
 * Finds out through root-window properties which window is active and how windows are stacked, and
 * asks the window manager to activate one. Each query is a round trip to the server and gives an
 * empty result when there is no X11 connection. activate() also keeps two file-wide values, the
 * window that was in front and the time of the request, which windowActiveAtRequestWithin() reads
 * back later.
 */
#include "platform/x11/EwmhActivation.h"

#include "platform/x11/QtXcbConnection.h"

#include <xcb/xcb.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <unistd.h>

namespace {

std::optional<uint32_t> g_windowActiveAtLastRequest;
std::chrono::steady_clock::time_point g_lastRequest;

std::optional<uint32_t> cardinalProperty(xcb_connection_t* c, xcb_window_t window, xcb_atom_t property,
                                         xcb_atom_t type) {
    auto cookie = xcb_get_property(c, 0, window, property, type, 0, 1);
    xcb_get_property_reply_t* reply = xcb_get_property_reply(c, cookie, nullptr);
    if (!reply)
        return std::nullopt;
    std::optional<uint32_t> result;
    // On a type mismatch the server still reports the property's format but sends no value, so the
    // length has to be checked as well before reading. The value lies inside the reply and is
    // copied out before the free.
    if (reply->format == 32 && xcb_get_property_value_length(reply) >= 4)
        result = *static_cast<uint32_t*>(xcb_get_property_value(reply));
    free(reply);
    return result;
}

} // namespace

bool EwmhActivation::isAvailable() {
    xcb_connection_t* c = QtXcbConnection::connection();
    if (!c)
        return false;
    const xcb_atom_t supported = QtXcbConnection::atom(c, "_NET_SUPPORTED");
    const xcb_atom_t active = QtXcbConnection::atom(c, "_NET_ACTIVE_WINDOW");
    auto cookie = xcb_get_property(c, 0, QtXcbConnection::rootWindow(c), supported, XCB_ATOM_ATOM, 0, 4096);
    xcb_get_property_reply_t* reply = xcb_get_property_reply(c, cookie, nullptr);
    if (!reply)
        return false;
    bool found = false;
    const int count = xcb_get_property_value_length(reply) / 4;
    const auto* atoms = static_cast<xcb_atom_t*>(xcb_get_property_value(reply));
    for (int i = 0; i < count && !found; ++i)
        found = atoms[i] == active;
    free(reply);
    return found;
}

std::optional<uint32_t> EwmhActivation::activeWindow() {
    xcb_connection_t* c = QtXcbConnection::connection();
    if (!c)
        return std::nullopt;
    auto window = cardinalProperty(c, QtXcbConnection::rootWindow(c),
                                   QtXcbConnection::atom(c, "_NET_ACTIVE_WINDOW"), XCB_ATOM_WINDOW);
    if (!window || *window == 0)
        return std::nullopt;
    return window;
}

// True means that the request was sent, not that the manager followed it; activeWindow() shows the
// outcome later.
bool EwmhActivation::activate(uint32_t window) {
    xcb_connection_t* c = QtXcbConnection::connection();
    if (!c || window == 0)
        return false;
    xcb_client_message_event_t event;
    std::memset(&event, 0, sizeof event);
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 32;
    event.window = window;
    event.type = QtXcbConnection::atom(c, "_NET_ACTIVE_WINDOW");
    event.data.data32[0] = 2; // source indication: a pager, which the manager obeys
    // A current timestamp: managers hold back requests that carry none, or
    // an old one, when another window got input since.
    event.data.data32[1] = QtXcbConnection::serverTime();
    // Requests in quick succession (a command that activates, then the break
    // screen) find this program's window active already: the window they took
    // the front from is the one before them.
    const std::optional<uint32_t> before = activeWindow();
    // A window without _NET_WM_PID yields no process id, which never equals ours, so it counts as
    // another program's window.
    const bool fromThisProgram = before && processId(*before) == int64_t(getpid());
    // If window A of another program was in front at the first request and ours is in front at a
    // second one half a second later, A stays remembered. With no active window at all, A is kept
    // for one second after the last request and then cleared. This test must run before
    // g_lastRequest is renewed, or the age would always be near zero.
    if (!fromThisProgram && (before || !windowActiveAtRequestWithin(1.0)))
        g_windowActiveAtLastRequest = before;
    g_lastRequest = std::chrono::steady_clock::now();
    event.data.data32[2] = g_windowActiveAtLastRequest.value_or(0);
    xcb_send_event(c, 0, QtXcbConnection::rootWindow(c),
                   XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&event));
    xcb_flush(c);
    return true;
}

// Each activate() call restarts the age, including those that keep the earlier window. Before the
// first call the remembered window is empty, so the result is none whatever the clock says.
std::optional<uint32_t> EwmhActivation::windowActiveAtRequestWithin(double seconds) {
    const std::chrono::duration<double> age = std::chrono::steady_clock::now() - g_lastRequest;
    if (age.count() > seconds)
        return std::nullopt;
    return g_windowActiveAtLastRequest;
}

std::vector<uint32_t> EwmhActivation::stackingOrder() {
    std::vector<uint32_t> windows;
    xcb_connection_t* c = QtXcbConnection::connection();
    if (!c)
        return windows;
    const xcb_atom_t list = QtXcbConnection::atom(c, "_NET_CLIENT_LIST_STACKING");
    auto cookie = xcb_get_property(c, 0, QtXcbConnection::rootWindow(c), list, XCB_ATOM_WINDOW, 0, 4096);
    xcb_get_property_reply_t* reply = xcb_get_property_reply(c, cookie, nullptr);
    if (!reply)
        return windows;
    if (reply->format == 32) {
        const auto* values = static_cast<const uint32_t*>(xcb_get_property_value(reply));
        // The length is in bytes and each window id takes four, so 12 bytes give three windows.
        windows.assign(values, values + xcb_get_property_value_length(reply) / 4);
    }
    free(reply);
    return windows;
}

std::optional<int64_t> EwmhActivation::processId(uint32_t window) {
    xcb_connection_t* c = QtXcbConnection::connection();
    if (!c || window == 0)
        return std::nullopt;
    auto pid = cardinalProperty(c, window, QtXcbConnection::atom(c, "_NET_WM_PID"), XCB_ATOM_CARDINAL);
    if (!pid)
        return std::nullopt;
    return static_cast<int64_t>(*pid);
}
