#pragma once

#include "platform/dbus/DBusBus.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

struct DBusConnection;

// A private connection to a bus that no thread and no event loop watches:
// what arrives waits in its socket until the owner takes it in. A question
// sent on one tick and taken in on the next costs two system calls and no
// wake-up, where a connection watched by an event loop wakes its thread, and
// then the thread that asked, for every answer. Used from one thread only.
//
// Nothing is ever waited for once the connection is open: a send writes what
// the socket takes at once and leaves the rest for the next send or take.
class UnwatchedBusConnection {
public:
    // A method call with no argument or one string.
    struct Call {
        std::string destination;
        std::string path;
        std::string interface;
        std::string member;
        std::optional<std::string> argument;
    };

    // A method's return or error, with its one argument when that is a
    // number or a string.
    struct Reply {
        uint32_t replySerial{0};
        // The bus's own name for the peer that sent it.
        std::string sender;
        bool isError{false};
        std::string signature;
        std::optional<uint64_t> number;
        std::optional<std::string> text;
    };

    // Connects and says hello to the bus, which is the only wait. Null when
    // the bus cannot be reached.
    static std::unique_ptr<UnwatchedBusConnection> open(const DBusBus& bus);
    ~UnwatchedBusConnection();

    UnwatchedBusConnection(const UnwatchedBusConnection&) = delete;
    UnwatchedBusConnection& operator=(const UnwatchedBusConnection&) = delete;

    // The call's serial, which its reply names; 0 when it could not be sent,
    // also while the bus has not taken the last call in yet.
    uint32_t send(const Call& call);
    // The replies that have arrived, in order; signals and calls addressed to
    // this connection are dropped.
    std::vector<Reply> takeReplies();

    // The bus itself, which answers for the names on it.
    static constexpr const char* kBusName = "org.freedesktop.DBus";

private:
    explicit UnwatchedBusConnection(DBusConnection* connection);

    DBusConnection* m_connection;
};
