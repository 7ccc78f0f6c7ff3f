#include "platform/x11/X11IdleSource.h"

#include "platform/core/Log.h"
#include "platform/core/NoInputIdleSource.h"

#include <xcb/screensaver.h>
#include <xcb/xcb.h>

#include <cstdlib>

std::unique_ptr<X11IdleSource> X11IdleSource::open(const std::string& displayName) {
    int screenNumber = 0;
    xcb_connection_t* connection =
        xcb_connect(displayName.empty() ? nullptr : displayName.c_str(), &screenNumber);
    if (!connection || xcb_connection_has_error(connection)) {
        if (connection)
            xcb_disconnect(connection);
        return nullptr;
    }
    const xcb_query_extension_reply_t* extension = xcb_get_extension_data(connection, &xcb_screensaver_id);
    if (!extension || !extension->present) {
        xcb_disconnect(connection);
        return nullptr;
    }
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection));
    for (int i = 0; i < screenNumber && screens.rem; ++i)
        xcb_screen_next(&screens);
    if (!screens.rem) {
        xcb_disconnect(connection);
        return nullptr;
    }
    return std::unique_ptr<X11IdleSource>(new X11IdleSource(connection, screens.data->root));
}

X11IdleSource::X11IdleSource(xcb_connection_t* connection, uint32_t root)
    : m_connection(connection)
    , m_root(root) {}

X11IdleSource::~X11IdleSource() {
    xcb_disconnect(m_connection);
}

uint64_t X11IdleSource::idleTimeNanoseconds() {
    xcb_generic_error_t* error = nullptr;
    xcb_screensaver_query_info_reply_t* reply = xcb_screensaver_query_info_reply(
        m_connection, xcb_screensaver_query_info(m_connection, m_root), &error);
    if (!reply) {
        std::free(error);
        if (!m_reportedFailure)
            logMessage("The X server does not answer the idle-time query; input is no longer seen.");
        m_reportedFailure = true;
        return NoInputIdleSource::kIdleTimeNanoseconds;
    }
    uint64_t milliseconds = reply->ms_since_user_input;
    std::free(reply);
    return milliseconds * 1000000ull;
}
