#pragma once

#include "platform/core/IdleSource.h"
#include "platform/core/IdleTimeAt.h"
#include "platform/dbus/DBusBus.h"

#include <QString>

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>

class QDBusMessage;
class QObject;

// The idle time of a desktop's idle monitor over D-Bus, asked without ever
// waiting for it. Each read sends one question unless one is still on its way
// and answers at once from the last answer: an answer that came since the last
// read as it is (so each spell of input is seen once, one read late), an older
// one plus the time since it came (no input seen since). Before any answer the
// reads are "no input".
//
// A slow or lost answer only delays: the next read asks again. When no answer
// has come for `lastingFailure`, that is reported once, and once more when the
// monitor answers again.
class DBusIdleMonitor : public IdleSource {
public:
    // The method that answers the idle time in milliseconds.
    struct Method {
        QString service;
        QString path;
        QString interface;
        QString member;
        int replyType;           // QMetaType id of the one reply argument
        const char* description; // "The desktop's idle monitor"
    };

    struct Timing {
        // How long a question may stay unanswered before it counts as lost.
        std::chrono::milliseconds callTimeout{2000};
        // How long without an answer counts as a lasting failure.
        std::chrono::milliseconds lastingFailure{5000};
        // How long the check at connection waits (at start-up, not on a tick).
        std::chrono::milliseconds probeTimeout{1000};
    };

    ~DBusIdleMonitor() override;

    uint64_t idleTimeNanoseconds() override;

    // Whether a question is still on its way (tests wait for the answer).
    bool isWaitingForAnswer() const { return m_waiting; }

protected:
    DBusIdleMonitor(QString connectionName, Method method, Timing timing);

    // At connection: false when the bus is not reachable, nobody owns the
    // service, or its owner answers with an error or a reply of another type.
    // A monitor that is slow to answer the check passes, and is asked again.
    bool probe();

    // Takes in an idle time the monitor gave otherwise, as if it answered.
    void answered(std::optional<uint64_t> milliseconds);
    std::optional<uint64_t> millisecondsIn(const QDBusMessage& reply) const;
    const QString& connectionName() const { return m_connectionName; }
    const Method& method() const { return m_method; }
    const Timing& timing() const { return m_timing; }

private:
    using Clock = IdleTimeAt::Clock;

    void ask();

    const QString m_connectionName;
    const Method m_method;
    const Timing m_timing;
    std::unique_ptr<QObject> m_context;

    bool m_waiting{false};
    std::optional<IdleTimeAt> m_lastAnswer;
    bool m_answerIsFresh{false};
    // The last answer, or the first question when none came yet.
    Clock::time_point m_lastSignOfLife;
    bool m_reportedFailure{false};
};
