/*
 * Gives the X11 code access to the connection that Qt owns, so callers must not disconnect it.
 * connection() has to be checked for null first, since rootWindow() and atom() use their argument
 * unchecked.
 */
#include "platform/x11/QtXcbConnection.h"

#include <QGuiApplication>
#include <QScreen>
#include <qpa/qplatformnativeinterface.h>
#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>

xcb_connection_t* QtXcbConnection::connection() {
    if (!qGuiApp || QGuiApplication::platformName() != QLatin1String("xcb"))
        return nullptr;
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

uint32_t QtXcbConnection::rootWindow(xcb_connection_t* c) {
    xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(c));
    return it.rem ? it.data->root : 0;
}

uint32_t QtXcbConnection::atom(xcb_connection_t* c, const char* name) {
    // The 0 asks the server to create the atom if it does not exist yet. Nothing is cached here,
    // so each call costs a round trip.
    auto cookie = xcb_intern_atom(c, 0, static_cast<uint16_t>(std::strlen(name)), name);
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(c, cookie, nullptr);
    if (!reply)
        return XCB_ATOM_NONE;
    const xcb_atom_t result = reply->atom;
    free(reply);
    return result;
}

uint32_t QtXcbConnection::serverTime() {
    if (!connection())
        return 0;
    // Qt's platform asks the server for a timestamp (a property change on a
    // window of its own) and answers it.
    QPlatformNativeInterface* native = QGuiApplication::platformNativeInterface();
    QScreen* screen = QGuiApplication::primaryScreen();
    if (!native || !screen)
        return 0;
    // The time is returned in the pointer value itself, so it is converted and not dereferenced.
    return uint32_t(reinterpret_cast<quintptr>(native->nativeResourceForScreen("gettimestamp", screen)));
}

void QtXcbConnection::flush() {
    if (xcb_connection_t* c = connection())
        xcb_flush(c);
}
