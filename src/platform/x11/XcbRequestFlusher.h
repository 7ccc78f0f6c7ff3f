#pragma once

// Sends what Qt queued on its X connection before the main event loop waits.
//
// Qt's xcb platform, on the glib event loop, flushes its connection only after
// it has read X events. A request made from a timer, a bus message or another
// descriptor (a window's opacity as it fades, a restack, a map) otherwise stays
// in the connection's buffer until the next X event comes, which on a quiet
// desktop can be seconds: a message meant to fade in then shows all at once,
// late. Qt's Wayland platform flushes its display at the same moment.
class XcbRequestFlusher {
public:
    // Hooks the flush into the event loop of this thread's dispatcher, once per
    // dispatcher. Does nothing off the xcb platform or before the application exists.
    static void install();
};
