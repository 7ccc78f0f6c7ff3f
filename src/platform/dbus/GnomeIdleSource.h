#pragma once

#include "platform/core/IdleTimeAt.h"
#include "platform/dbus/DBusIdleMonitor.h"

#include <chrono>
#include <memory>
#include <optional>

class IdleWatchReceiver;

// The idle time of a GNOME (Mutter) session, from org.gnome.Mutter.IdleMonitor
// at /org/gnome/Mutter/IdleMonitor/Core.
//
// While the user works, and in short pauses, each read asks GetIdletime
// without waiting (see DBusIdleMonitor). A long pause (kLongPause) needs no
// questions: the monitor's idle watch reports when it is reached, and a
// user-active watch, added then, reports the first input after it. Once one
// question has shown that no input came before the user-active watch was in
// place, the pause stands: a read is the pause's length at that answer plus
// the time gone by since, and sends nothing on the bus, so a desktop at rest
// costs the program nothing but its tick. The input report ends the pause and
// counts as input at once. A standing pause is checked by one question a
// minute, so a monitor that lost its watches is noticed. Reports count only
// from the owner of the monitor's name. Monitors without the watches are asked
// on every read.
//
// The reports come to a receiver of their own: as a QObject itself, the source
// would have QObject as its first base, and every read on the tick would go
// through an adjusting thunk among the cold code.
class GnomeIdleSource : public DBusIdleMonitor {
public:
    // Null when the monitor is missing or broken on that bus.
    static std::unique_ptr<GnomeIdleSource> connect(const DBusBus& bus = DBusBus::session(),
                                                    const Timing& timing = {});
    ~GnomeIdleSource() override;

    uint64_t idleTimeNanoseconds() override;

    // Whether the monitor keeps the idle watch.
    bool watchesPauses() const { return m_idleWatch != 0; }
    // Whether a pause stands, so that reads send nothing.
    bool pauseStands() const { return m_pauseStands; }

private:
    using Clock = IdleTimeAt::Clock;

    GnomeIdleSource(const DBusBus& bus, const Timing& timing);
    // A watch's report, through the receiver.
    void watchFired(uint id);
    void watchPauses();
    // At the start of a pause: the user-active watch, then the check.
    void watchForInput();
    // Asks the idle time once: the pause stands if the answer is at least
    // the pause timed so far, and is timed from the answer.
    void checkPause();
    void pauseChecked(std::optional<uint64_t> milliseconds, Clock::time_point asked);
    QDBusMessage callTo(const QString& member) const;
    // The watch a reply of the monitor's owner names.
    std::optional<uint> watchFrom(const QDBusMessage& reply) const;

    uint m_idleWatch{0};
    uint m_activeWatch{0};
    bool m_pauseStands{false};
    // Counts the reports, so that an answer to a question about an earlier
    // pause is told apart; the count a check is on its way for, or 0.
    unsigned m_reports{1};
    unsigned m_checkedReports{0};
    // The pause timed so far; it stands only with m_pauseStands.
    IdleTimeAt m_pause;
    Clock::time_point m_checkedAt;
    // Last, so that it goes first, and with it the calls still on their way.
    std::unique_ptr<IdleWatchReceiver> m_receiver;
};
