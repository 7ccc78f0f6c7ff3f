#pragma once

#include "platform/core/IdleSource.h"
#include "platform/core/IdleTimeAt.h"
#include "platform/dbus/DBusBus.h"
#include "platform/dbus/UnwatchedBusConnection.h"

#include <QString>
#include <QVariant>

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

class QDBusMessage;

// The idle time of a desktop's idle monitor over D-Bus, asked without ever
// waiting for it. Each read takes in the answer that came since the last one,
// sends one question unless one is still on its way, and answers at once from
// the last answer: an answer that came since the last read as it is (so each
// spell of input is seen once, one read late), an older one plus the time
// since it came (no input seen since). Before any answer the reads are "no
// input".
//
// The questions go on a bus connection of their own that nothing watches
// (UnwatchedBusConnection): an answer waits in the socket for the next read,
// and wakes no thread. They go to the monitor's owner by the bus's own name
// for it, and only that peer's answers count; when the owner is gone (an error
// answers), the next question asks the bus for the new one.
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
        const char* replySignature; // of the one reply argument: "u", "t"
        const char* description;    // "The desktop's idle monitor"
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

    // Takes in the answer if it came, without waiting, and tells whether the
    // question is still on its way (tests wait for the answer).
    bool stillWaitingForAnswer();

protected:
    DBusIdleMonitor(const DBusBus& bus, Method method, Timing timing);

    // At connection: false when the bus is not reachable, nobody owns the
    // service, or its owner answers with an error or a reply of another type.
    // A monitor that is slow to answer the check passes, and is asked again.
    // Waits, for the check only.
    bool probe();

    // Takes in an idle time the monitor gave otherwise, as if it answered;
    // the answer to a question still on its way is older, and is not taken.
    void answered(std::optional<uint64_t> milliseconds);
    // The idle time in a reply of the monitor's owner; none in anyone else's.
    std::optional<uint64_t> millisecondsIn(const QDBusMessage& reply) const;
    // The one argument of a reply of the monitor's owner, if it has the
    // signature; none in anyone else's reply, as on a session bus any peer may
    // send a reply to any question.
    std::optional<QVariant> argumentFromMonitor(const QDBusMessage& reply, const char* signature) const;
    const QString& connectionName() const { return m_connectionName; }
    const Method& method() const { return m_method; }
    const Timing& timing() const { return m_timing; }

private:
    using Clock = IdleTimeAt::Clock;

    // What the question on its way asks.
    enum class Question : uint8_t { None, Owner, IdleTime };

    void takeInAnswers(Clock::time_point now);
    void ask(Clock::time_point now);
    void take(std::optional<uint64_t> milliseconds);

    const DBusBus m_bus;
    const QString m_connectionName;
    const Method m_method;
    const Timing m_timing;
    std::unique_ptr<UnwatchedBusConnection> m_questions;
    // Asks the bus for the owner of the monitor's name.
    const UnwatchedBusConnection::Call m_ownerCall;
    // Asks the monitor, at the bus's own name for its owner; no destination
    // while that is not known.
    UnwatchedBusConnection::Call m_idleTimeCall;

    Question m_question{Question::None};
    uint32_t m_questionSerial{0};
    Clock::time_point m_askedAt;
    std::optional<IdleTimeAt> m_lastAnswer;
    bool m_answerIsFresh{false};
    // The last answer, or the first question when none came yet.
    Clock::time_point m_lastSignOfLife;
    bool m_reportedFailure{false};
};
