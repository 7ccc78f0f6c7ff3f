/*
 * Turns an exchange of questions and replies into an idle time that can be read without waiting.
 * probe has to succeed first: it finds the monitor's owner, opens the connection for the questions
 * and stores a first answer if one comes in time. After that, a read takes in replies, asks again
 * if no question is open, and works out its result from the last answer. An empty destination in
 * m_idleTimeCall is what sends the next question to the bus, for the owner, instead of to the
 * monitor.
 */
#include "platform/dbus/DBusIdleMonitor.h"

#include "platform/core/Log.h"
#include "platform/core/NoInputIdleSource.h"
#include "platform/core/TickPath.h"
#include "platform/dbus/UnwatchedBusConnection.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusError>
#include <QDBusMessage>

#include <string>

namespace {

int milliseconds(std::chrono::milliseconds duration) {
    return int(duration.count());
}

} // namespace

// Both calls are built from m_method, so it has to stay declared before them. Counting from
// construction gives a silent monitor the whole lastingFailure span before it is reported.
DBusIdleMonitor::DBusIdleMonitor(const DBusBus& bus, Method method, Timing timing)
    : m_bus(bus)
    , m_connectionName(bus.connectionName())
    , m_method(std::move(method))
    , m_timing(timing)
    , m_ownerCall{UnwatchedBusConnection::kBusName, "/org/freedesktop/DBus", UnwatchedBusConnection::kBusName,
                  "GetNameOwner", m_method.service.toStdString()}
    , m_idleTimeCall{"", m_method.path.toStdString(), m_method.interface.toStdString(),
                     m_method.member.toStdString(), std::nullopt}
    , m_lastSignOfLife(Clock::now()) {}

DBusIdleMonitor::~DBusIdleMonitor() = default;

bool DBusIdleMonitor::probe() {
    QDBusConnection connection(m_connectionName);
    if (!connection.isConnected() || !connection.interface())
        return false;
    // The bus itself answers this, not the desktop.
    const QString owner = connection.interface()->serviceOwner(m_method.service).value();
    if (owner.isEmpty())
        return false;
    m_questions = UnwatchedBusConnection::open(m_bus);
    if (!m_questions)
        return false;
    // Set before the check, because argumentFromMonitor takes a reply from this name alone and
    // would otherwise refuse the monitor's answer.
    m_idleTimeCall.destination = owner.toStdString();
    QDBusMessage call =
        QDBusMessage::createMethodCall(m_method.service, m_method.path, m_method.interface, m_method.member);
    QDBusMessage reply = connection.call(call, QDBus::Block, milliseconds(m_timing.probeTimeout));
    // The owner is known and the question connection is open by now, so the reads can carry on
    // from here without a first answer.
    if (reply.type() == QDBusMessage::ErrorMessage &&
        reply.errorName() == QDBusError::errorString(QDBusError::NoReply))
        return true;
    auto answer = millisecondsIn(reply);
    if (!answer)
        return false;
    answered(answer);
    return true;
}

OSTREL_TICK_PATH uint64_t DBusIdleMonitor::idleTimeNanoseconds() {
    const Clock::time_point now = Clock::now();
    // Replies come first, so that a question they settle leaves this same read free to send the
    // next.
    takeInAnswers(now);
    if (m_question == Question::None)
        ask(now);
    // The flag keeps this to one message per failure, however many reads follow; take clears it
    // when an answer comes.
    if (!m_reportedFailure && now - m_lastSignOfLife >= m_timing.lastingFailure) {
        m_reportedFailure = true;
        logMessage(std::string(m_method.description) +
                   " has stopped answering; input is not seen until it answers again.");
    }
    if (!m_lastAnswer)
        return NoInputIdleSource::kIdleTimeNanoseconds;
    // An answer of 0 read 50 ms after it was taken in is still returned as 0. If no other has come
    // by a read 30 ms later, that one gives 80 ms.
    if (m_answerIsFresh) {
        m_answerIsFresh = false;
        return m_lastAnswer->nanoseconds;
    }
    return m_lastAnswer->now(now);
}

bool DBusIdleMonitor::stillWaitingForAnswer() {
    takeInAnswers(Clock::now());
    return m_question != Question::None;
}

OSTREL_TICK_PATH void DBusIdleMonitor::takeInAnswers(Clock::time_point now) {
    if (m_question == Question::None || !m_questions)
        return;
    // A lost question is followed by another; its late answer no longer counts.
    if (now - m_askedAt >= m_timing.callTimeout)
        m_question = Question::None;
    // The serial ties a reply to the open question. Once one has settled it, the rest of the batch
    // is passed over, as are replies to questions given up.
    for (const UnwatchedBusConnection::Reply& reply : m_questions->takeReplies()) {
        if (m_question == Question::None || reply.replySerial != m_questionSerial)
            continue;
        if (m_question == Question::Owner) {
            if (reply.sender != UnwatchedBusConnection::kBusName)
                continue;
            m_question = Question::None;
            // On an error the destination stays empty, so the next question asks for the owner
            // again.
            if (!reply.isError && reply.text)
                m_idleTimeCall.destination = *reply.text;
            continue;
        }
        // Only the monitor's own answer counts, or the bus's word that it is gone.
        const bool fromTheBus = reply.isError && reply.sender == UnwatchedBusConnection::kBusName;
        if (reply.sender != m_idleTimeCall.destination && !fromTheBus)
            continue;
        m_question = Question::None;
        if (reply.isError) {
            // Gone, or no longer the monitor: the bus names the new owner.
            m_idleTimeCall.destination.clear();
            continue;
        }
        // A reply of another type still ends the question, but take ignores it and the last answer
        // stands.
        take(reply.signature == m_method.replySignature ? reply.number : std::nullopt);
    }
}

OSTREL_TICK_PATH void DBusIdleMonitor::ask(Clock::time_point now) {
    if (!m_questions)
        return;
    const bool ownerKnown = !m_idleTimeCall.destination.empty();
    // One question is open at a time. After an owner is lost, one read asks for the new one, and
    // the read that takes in the name sends the idle-time question.
    m_question = ownerKnown ? Question::IdleTime : Question::Owner;
    m_questionSerial = m_questions->send(ownerKnown ? m_idleTimeCall : m_ownerCall);
    m_askedAt = now;
    if (!m_questionSerial) {
        // The next read asks again, and asks the bus for the owner first.
        m_question = Question::None;
        m_idleTimeCall.destination.clear();
    }
}

void DBusIdleMonitor::answered(std::optional<uint64_t> milliseconds) {
    // The answer to the question on its way is older than this one.
    m_question = Question::None;
    // Without a value the open question is still given up, so the next read asks anew, while the
    // last answer stays.
    take(milliseconds);
}

OSTREL_TICK_PATH void DBusIdleMonitor::take(std::optional<uint64_t> milliseconds) {
    // Errors and lost questions change nothing: the next read asks again.
    if (!milliseconds)
        return;
    m_lastSignOfLife = Clock::now();
    // An answer of 1500 is stored as 1,500,000,000 ns, dated when it is taken in, not when the
    // monitor measured it.
    m_lastAnswer = IdleTimeAt{m_lastSignOfLife, *milliseconds * 1000000ull};
    m_answerIsFresh = true;
    if (m_reportedFailure) {
        m_reportedFailure = false;
        logMessage(std::string(m_method.description) + " answers again; input is seen again.");
    }
}

std::optional<QVariant> DBusIdleMonitor::argumentFromMonitor(const QDBusMessage& reply,
                                                             const char* signature) const {
    if (reply.type() != QDBusMessage::ReplyMessage || reply.signature() != QLatin1String(signature) ||
        m_idleTimeCall.destination.empty() ||
        reply.service() != QLatin1String(m_idleTimeCall.destination.c_str()))
        return std::nullopt;
    // The signature matched, so as long as callers pass a non-empty one there is an argument to
    // return.
    return reply.arguments().front();
}

std::optional<uint64_t> DBusIdleMonitor::millisecondsIn(const QDBusMessage& reply) const {
    const std::optional<QVariant> argument = argumentFromMonitor(reply, m_method.replySignature);
    if (!argument)
        return std::nullopt;
    // Widens a "u" reply and takes a "t" reply as it is, so both signatures share this path.
    return argument->toULongLong();
}
