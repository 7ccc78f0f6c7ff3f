#include "platform/x11/XcbRequestFlusher.h"

#include "platform/x11/QtXcbConnection.h"

#include <QAbstractEventDispatcher>
#include <QPointer>
#include <xcb/xcb.h>

namespace {

QPointer<QAbstractEventDispatcher>& hooked() {
    static QPointer<QAbstractEventDispatcher> dispatcher;
    return dispatcher;
}

} // namespace

void XcbRequestFlusher::install() {
    xcb_connection_t* connection = QtXcbConnection::connection();
    QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance();
    if (!connection || !dispatcher || hooked() == dispatcher)
        return;
    hooked() = dispatcher;
    // The connection lives as long as the application, which outlives its
    // dispatcher's loops. An empty buffer costs a lock and no system call.
    QObject::connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, dispatcher,
                     [connection] { xcb_flush(connection); });
}
