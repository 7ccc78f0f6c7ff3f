#include "platform/dbus/UnwatchedBusConnection.h"

#include "platform/core/TickPath.h"

#include <dbus/dbus.h>

namespace {

// The argument of a one-argument reply, when it is a number or a string.
OSTREL_TICK_PATH void readArgument(DBusMessage* message, UnwatchedBusConnection::Reply& reply) {
    DBusMessageIter arguments;
    if (!dbus_message_iter_init(message, &arguments) || dbus_message_iter_has_next(&arguments))
        return;
    switch (dbus_message_iter_get_arg_type(&arguments)) {
    case DBUS_TYPE_UINT32: {
        dbus_uint32_t value = 0;
        dbus_message_iter_get_basic(&arguments, &value);
        reply.number = value;
        break;
    }
    case DBUS_TYPE_UINT64: {
        dbus_uint64_t value = 0;
        dbus_message_iter_get_basic(&arguments, &value);
        reply.number = value;
        break;
    }
    case DBUS_TYPE_STRING: {
        const char* value = nullptr;
        dbus_message_iter_get_basic(&arguments, &value);
        reply.text = std::string(value ? value : "");
        break;
    }
    default:
        break;
    }
}

} // namespace

std::unique_ptr<UnwatchedBusConnection> UnwatchedBusConnection::open(const DBusBus& bus) {
    // The library is shared with Qt's bus connections, which run on threads
    // of their own.
    dbus_threads_init_default();
    DBusError error;
    dbus_error_init(&error);
    DBusConnection* connection = nullptr;
    switch (bus.kind()) {
    case DBusBus::Kind::Session:
        connection = dbus_bus_get_private(DBUS_BUS_SESSION, &error);
        break;
    case DBusBus::Kind::System:
        connection = dbus_bus_get_private(DBUS_BUS_SYSTEM, &error);
        break;
    case DBusBus::Kind::Address:
        connection = dbus_connection_open_private(bus.address().c_str(), &error);
        if (connection && !dbus_bus_register(connection, &error)) {
            dbus_connection_close(connection);
            dbus_connection_unref(connection);
            connection = nullptr;
        }
        break;
    }
    dbus_error_free(&error);
    if (!connection)
        return nullptr;
    // A bus that goes away ends the answers, not the program.
    dbus_connection_set_exit_on_disconnect(connection, false);
    return std::unique_ptr<UnwatchedBusConnection>(new UnwatchedBusConnection(connection));
}

UnwatchedBusConnection::UnwatchedBusConnection(DBusConnection* connection)
    : m_connection(connection) {}

UnwatchedBusConnection::~UnwatchedBusConnection() {
    dbus_connection_close(m_connection);
    dbus_connection_unref(m_connection);
}

OSTREL_TICK_PATH uint32_t UnwatchedBusConnection::send(const Call& call) {
    // The library ends the program on a malformed name, so each is checked.
    if (!dbus_validate_bus_name(call.destination.c_str(), nullptr) ||
        !dbus_validate_path(call.path.c_str(), nullptr) ||
        !dbus_validate_interface(call.interface.c_str(), nullptr) ||
        !dbus_validate_member(call.member.c_str(), nullptr))
        return 0;
    // A bus that has not read the last question gets no more, so nothing
    // piles up while it hangs.
    if (dbus_connection_has_messages_to_send(m_connection))
        return 0;
    DBusMessage* message = dbus_message_new_method_call(call.destination.c_str(), call.path.c_str(),
                                                        call.interface.c_str(), call.member.c_str());
    if (!message)
        return 0;
    bool ready = true;
    if (call.argument) {
        const char* argument = call.argument->c_str();
        ready = dbus_validate_utf8(argument, nullptr) &&
                dbus_message_append_args(message, DBUS_TYPE_STRING, &argument, DBUS_TYPE_INVALID);
    }
    // Writes at once what the socket takes, without waiting for the rest.
    dbus_uint32_t serial = 0;
    if (!ready || !dbus_connection_send(m_connection, message, &serial))
        serial = 0;
    dbus_message_unref(message);
    return serial;
}

OSTREL_TICK_PATH std::vector<UnwatchedBusConnection::Reply> UnwatchedBusConnection::takeReplies() {
    std::vector<Reply> replies;
    // Reads what has arrived and writes what is left to send, without waiting.
    dbus_connection_read_write(m_connection, 0);
    while (DBusMessage* message = dbus_connection_pop_message(m_connection)) {
        const int type = dbus_message_get_type(message);
        if (type == DBUS_MESSAGE_TYPE_METHOD_RETURN || type == DBUS_MESSAGE_TYPE_ERROR) {
            Reply reply;
            reply.replySerial = dbus_message_get_reply_serial(message);
            const char* sender = dbus_message_get_sender(message);
            reply.sender = sender ? sender : "";
            reply.isError = type == DBUS_MESSAGE_TYPE_ERROR;
            const char* signature = dbus_message_get_signature(message);
            reply.signature = signature ? signature : "";
            if (!reply.isError)
                readArgument(message, reply);
            replies.push_back(std::move(reply));
        }
        dbus_message_unref(message);
    }
    return replies;
}
