#pragma once

#include <cstdint>

struct xcb_connection_t;

// The X connection of the running Qt application and the few look-ups the X11
// pieces share. Off the xcb platform (Wayland, offscreen) there is no
// connection and the callers skip their work.
class QtXcbConnection {
public:
    // Null unless the application runs on Qt's xcb platform.
    static xcb_connection_t* connection();
    // The root window of the first screen; 0 when there is none.
    static uint32_t rootWindow(xcb_connection_t* connection);
    // The atom of that name, interned on demand; 0 (no atom) when the server refuses.
    static uint32_t atom(xcb_connection_t* connection, const char* name);
    // The X server's time now (a round trip to the server); 0 (CurrentTime)
    // off the xcb platform.
    static uint32_t serverTime();
    // Sends what Qt queued on the connection now. On the glib event loop Qt
    // sends its queue once it has read X events or been handed posted events,
    // so a request it does not send itself (a window's opacity, a restack) made
    // from a timer would wait for the next X event, seconds on a quiet desktop:
    // a fade would show all at once, late. Windows call this where they ask for
    // such a change: a flush before every wait of the event loop would cover
    // every request, but it costs the idle loop on each of its four ticks a
    // second. An empty queue costs no system call.
    static void flush();
};
