/*
 * Tells the window manager on which desktop and in which layer a window belongs. The desktop and
 * state setters do this twice, as a client message to the root window and as a property on the
 * window itself, so that the wish holds whether or not the window is mapped. Restacking is a
 * message only, and isManaged() tells whether a manager has taken the window yet. Without an X11
 * connection, or for window 0, nothing is sent.
 */
#include "platform/x11/EwmhStacking.h"

#include "platform/x11/QtXcbConnection.h"

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>

namespace {

// The event names the affected window but is sent to the root with the substructure masks, which
// is where a window manager listens. The caller has to flush.
void sendToRoot(xcb_connection_t* c, xcb_window_t window, xcb_atom_t type, uint32_t d0, uint32_t d1,
                uint32_t d2) {
    xcb_client_message_event_t event;
    std::memset(&event, 0, sizeof event);
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 32;
    event.window = window;
    event.type = type;
    event.data.data32[0] = d0;
    event.data.data32[1] = d1;
    event.data.data32[2] = d2;
    event.data.data32[3] = 1; // source indication: an application
    xcb_send_event(c, 0, QtXcbConnection::rootWindow(c),
                   XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&event));
}

// _NET_WM_STATE change of up to two atoms: the message for a mapped window and
// the property that the manager reads when the window is mapped next.
void changeState(xcb_window_t window, bool add, const char* first, const char* second) {
    xcb_connection_t* c = QtXcbConnection::connection();
    if (!c || window == 0)
        return;
    const xcb_atom_t state = QtXcbConnection::atom(c, "_NET_WM_STATE");
    const xcb_atom_t a = QtXcbConnection::atom(c, first);
    const xcb_atom_t b = second ? QtXcbConnection::atom(c, second) : xcb_atom_t(XCB_ATOM_NONE);
    // In this message 1 adds the atoms and 0 removes them; a second atom of 0 means that only one
    // changes.
    sendToRoot(c, window, state, add ? 1 : 0, a, b);

    auto cookie = xcb_get_property(c, 0, window, state, XCB_ATOM_ATOM, 0, 64);
    xcb_get_property_reply_t* reply = xcb_get_property_reply(c, cookie, nullptr);
    // Room for the 64 atoms that are read at most, plus the two that may be added.
    xcb_atom_t atoms[66];
    int count = 0;
    if (reply) {
        const int existing = xcb_get_property_value_length(reply) / 4;
        const auto* values = static_cast<xcb_atom_t*>(xcb_get_property_value(reply));
        // Both atoms are dropped first in either case, so adding one that is already set makes no
        // duplicate. With a list of X and ABOVE, adding ABOVE gives X and ABOVE again, while
        // removing it leaves X.
        for (int i = 0; i < existing && count < 64; ++i)
            if (values[i] != a && values[i] != b)
                atoms[count++] = values[i];
        free(reply);
    }
    if (add) {
        atoms[count++] = a;
        if (b != XCB_ATOM_NONE)
            atoms[count++] = b;
    }
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, window, state, XCB_ATOM_ATOM, 32,
                        static_cast<uint32_t>(count), atoms);
    xcb_flush(c);
}

} // namespace

void EwmhStacking::setOnAllDesktops(uint32_t window, bool onAll) {
    xcb_connection_t* c = QtXcbConnection::connection();
    if (!c || window == 0)
        return;
    const xcb_atom_t desktop = QtXcbConnection::atom(c, "_NET_WM_DESKTOP");
    // All bits set is the EWMH value for a window shown on all desktops.
    uint32_t value = 0xFFFFFFFFu;
    if (!onAll) {
        const xcb_atom_t current = QtXcbConnection::atom(c, "_NET_CURRENT_DESKTOP");
        auto cookie =
            xcb_get_property(c, 0, QtXcbConnection::rootWindow(c), current, XCB_ATOM_CARDINAL, 0, 1);
        xcb_get_property_reply_t* reply = xcb_get_property_reply(c, cookie, nullptr);
        // Going back to one desktop means the current one; desktop 0 is used when the manager does
        // not publish it.
        value = 0;
        if (reply && reply->format == 32 && xcb_get_property_value_length(reply) >= 4)
            value = *static_cast<uint32_t*>(xcb_get_property_value(reply));
        free(reply);
    }
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, window, desktop, XCB_ATOM_CARDINAL, 32, 1, &value);
    sendToRoot(c, window, desktop, value, 1, 0);
    xcb_flush(c);
}

void EwmhStacking::setAbove(uint32_t window, bool above) {
    changeState(window, above, "_NET_WM_STATE_ABOVE", nullptr);
}

void EwmhStacking::setSkipTaskbarAndPager(uint32_t window, bool skip) {
    changeState(window, skip, "_NET_WM_STATE_SKIP_TASKBAR", "_NET_WM_STATE_SKIP_PAGER");
}

void EwmhStacking::restack(uint32_t window, uint32_t sibling, bool below) {
    xcb_connection_t* c = QtXcbConnection::connection();
    if (!c || window == 0)
        return;
    // _NET_RESTACK_WINDOW: source, sibling, detail (Above 0, Below 1).
    sendToRoot(c, window, QtXcbConnection::atom(c, "_NET_RESTACK_WINDOW"), 2, sibling,
               below ? XCB_STACK_MODE_BELOW : XCB_STACK_MODE_ABOVE);
    xcb_flush(c);
}

bool EwmhStacking::isManaged(uint32_t window) {
    xcb_connection_t* c = QtXcbConnection::connection();
    if (!c || window == 0)
        return false;
    const xcb_atom_t state = QtXcbConnection::atom(c, "WM_STATE");
    auto* reply = xcb_get_property_reply(
        c, xcb_get_property(c, 0, window, state, XCB_GET_PROPERTY_TYPE_ANY, 0, 2), nullptr);
    // A missing property is answered with a reply of type none, not with an error, so the type
    // decides.
    const bool managed = reply && reply->type != XCB_ATOM_NONE;
    free(reply);
    return managed;
}
