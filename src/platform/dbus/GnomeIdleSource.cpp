/*
 * Spares the monitor questions during long pauses: reads use the base class's polling until a
 * pause is confirmed, then count on from m_pause by the clock. The idle watch reports that a pause
 * has begun, an active watch reports the input that ends it, and checkPause asks the monitor
 * before m_pauseStands is set. m_reports counts those reports, so a late reply can tell whether
 * the pause it was asked about is still the current one. If the idle watch cannot be set, polling
 * simply goes on.
 */
#include "platform/dbus/GnomeIdleSource.h"

#include "platform/core/TickPath.h"
#include "platform/dbus/IdleWatchReceiver.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCall>
#include <QDBusPendingCallWatcher>

namespace {

const QString kService = QStringLiteral("org.gnome.Mutter.IdleMonitor");
const QString kPath = QStringLiteral("/org/gnome/Mutter/IdleMonitor/Core");
const QString kInterface = QStringLiteral("org.gnome.Mutter.IdleMonitor");

// How long a standing pause goes without a question.
constexpr auto kCheckPauseEvery = std::chrono::minutes(1);
// The monitor counts in whole milliseconds, and its report of the pause
// comes a moment after the pause began.
constexpr auto kCheckMargin = std::chrono::milliseconds(10);

} // namespace

std::unique_ptr<GnomeIdleSource> GnomeIdleSource::connect(const DBusBus& bus, const Timing& timing) {
    std::unique_ptr<GnomeIdleSource> source(new GnomeIdleSource(bus, timing));
    if (!source->probe())
        return nullptr;
    // Comes after probe, because watchFrom accepts a reply only from the owner that probe found.
    source->watchPauses();
    return source;
}

// The receiver is also parent and context of the pending-call watchers, so destroying it drops the
// callbacks that capture this.
GnomeIdleSource::GnomeIdleSource(const DBusBus& bus, const Timing& timing)
    : DBusIdleMonitor(
          bus,
          {kService, kPath, kInterface, QStringLiteral("GetIdletime"), "t", "The desktop's idle monitor"},
          timing)
    , m_receiver(std::make_unique<IdleWatchReceiver>([this](uint id) { watchFired(id); })) {}

GnomeIdleSource::~GnomeIdleSource() {
    QDBusConnection connection(connectionName());
    // The named connection can outlive this object, so its watches are taken back one by one,
    // without waiting for replies. An id of 0 means no watch is set.
    for (uint watch : {m_idleWatch, m_activeWatch}) {
        if (!watch)
            continue;
        QDBusMessage remove = callTo(QStringLiteral("RemoveWatch"));
        remove << watch;
        connection.call(remove, QDBus::NoBlock);
    }
}

std::optional<uint> GnomeIdleSource::watchFrom(const QDBusMessage& reply) const {
    const std::optional<QVariant> argument = argumentFromMonitor(reply, "u");
    if (!argument)
        return std::nullopt;
    return argument->toUInt();
}

QDBusMessage GnomeIdleSource::callTo(const QString& member) const {
    return QDBusMessage::createMethodCall(kService, kPath, kInterface, member);
}

void GnomeIdleSource::watchPauses() {
    QDBusConnection connection(connectionName());
    // Connected before the watch is added, so a report that follows at once is not missed.
    if (!connection.connect(kService, kPath, kInterface, QStringLiteral("WatchFired"), m_receiver.get(),
                            SLOT(watchFired(uint))))
        return;
    QDBusMessage add = callTo(QStringLiteral("AddIdleWatch"));
    add << qulonglong(kLongPause.count());
    const std::optional<uint> watch =
        watchFrom(connection.call(add, QDBus::Block, int(timing().probeTimeout.count())));
    if (watch) {
        m_idleWatch = *watch;
        return;
    }
    // Without an idle watch no report could start a pause, so the signal is let go.
    connection.disconnect(kService, kPath, kInterface, QStringLiteral("WatchFired"), m_receiver.get(),
                          SLOT(watchFired(uint)));
}

OSTREL_TICK_PATH uint64_t GnomeIdleSource::idleTimeNanoseconds() {
    if (!m_pauseStands)
        return DBusIdleMonitor::idleTimeNanoseconds();
    const Clock::time_point now = Clock::now();
    // The check does not hold up this read, which still counts from m_pause; the reply corrects
    // later ones.
    if (now - m_checkedAt >= kCheckPauseEvery)
        checkPause();
    return m_pause.now(now);
}

void GnomeIdleSource::watchFired(uint id) {
    // An unset watch is 0, so without the first test a report of id 0 would match it.
    if (id != 0 && id == m_activeWatch) {
        // Input after the pause; the watch is gone with its report.
        ++m_reports;
        m_activeWatch = 0;
        m_pauseStands = false;
        // Gives the base class a fresh idle time of 0, so the next read shows the input instead of
        // the long pause.
        answered(0);
    } else if (id != 0 && id == m_idleWatch) {
        ++m_reports;
        m_pauseStands = false;
        // A provisional length that pauseChecked compares the monitor's answer with. Reads go on
        // polling until then.
        m_pause = {Clock::now(), uint64_t(std::chrono::nanoseconds(kLongPause).count())};
        // The active watch has to be in place before the check: input between a check and a later
        // watch would go unnoticed and the pause would seem to last. A watch still set from before
        // serves again.
        if (m_activeWatch)
            checkPause();
        else
            watchForInput();
    }
}

void GnomeIdleSource::watchForInput() {
    QDBusPendingCall pending =
        QDBusConnection(connectionName())
            .asyncCall(callTo(QStringLiteral("AddUserActiveWatch")), int(timing().callTimeout.count()));
    auto* watcher = new QDBusPendingCallWatcher(pending, m_receiver.get());
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, m_receiver.get(),
                     [this, watcher, reports = m_reports] {
                         watcher->deleteLater();
                         const std::optional<uint> watch = watchFrom(watcher->reply());
                         // With nothing to report its end, the pause is left unconfirmed and the
                         // reads keep polling.
                         if (!watch)
                             return;
                         // Kept even when the pause it was meant for is over, so that the next
                         // pause can use it and the destructor can remove it.
                         m_activeWatch = *watch;
                         if (reports == m_reports)
                             checkPause();
                     });
}

void GnomeIdleSource::checkPause() {
    // Equal counts mean a check for this pause is already on its way. A reply that comes too late
    // need not reset this, as m_reports has moved on and the counts differ.
    if (m_checkedReports == m_reports)
        return;
    m_checkedReports = m_reports;
    // Taken before the call goes out, so the answer is compared with the pause's length at asking,
    // not at the reply.
    const Clock::time_point asked = Clock::now();
    m_checkedAt = asked;
    QDBusPendingCall pending = QDBusConnection(connectionName())
                                   .asyncCall(callTo(method().member), int(timing().callTimeout.count()));
    auto* watcher = new QDBusPendingCallWatcher(pending, m_receiver.get());
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, m_receiver.get(),
                     [this, watcher, asked, reports = m_reports] {
                         watcher->deleteLater();
                         // An answer about an earlier pause, or input since, tells nothing.
                         if (reports == m_reports)
                             pauseChecked(millisecondsIn(watcher->reply()), asked);
                     });
}

void GnomeIdleSource::pauseChecked(std::optional<uint64_t> milliseconds, Clock::time_point asked) {
    m_checkedReports = 0;
    const auto answer = std::chrono::milliseconds(milliseconds.value_or(0));
    // If m_pause gives 90,000 ms at the time of asking, an answer of 89,990 ms still confirms the
    // pause, while 89,989 ms means there was input in between. Either way the answer must reach
    // kLongPause.
    if (milliseconds && answer >= kLongPause &&
        answer + kCheckMargin >= std::chrono::nanoseconds(m_pause.now(asked))) {
        // Counting from now, the pause is never overstated.
        m_pauseStands = true;
        m_pause = {Clock::now(), uint64_t(std::chrono::nanoseconds(answer).count())};
    } else {
        // Input came that no watch reported, or the monitor did not answer:
        // the reads ask again.
        m_pauseStands = false;
    }
    // The base class takes the answer in both cases, so a read that falls back to polling can
    // start from it.
    answered(milliseconds);
}
