#pragma once

#include "platform/core/IdleSource.h"
#include "platform/core/IdleTimeAt.h"

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>

struct xcb_connection_t;
class ReadinessWaiter;

// The X server's idle time (MIT-SCREEN-SAVER) on a connection of its own that
// stays open.
//
// The server keeps two alarms (SYNC, on its IDLETIME counter) at a pause of a
// quarter of a second: one reports the first input after such a pause, the
// other reports when the pause is reached. Each report carries the counter's
// value and the server's time, which the last answer to a question ties to
// the source's own clock. Between questions the source knows one of two
// things, and a read needs no round trip:
// - a pause: no input since the pause alarm (or an answer of a quarter of a
//   second or more), so the idle time is its value then plus the time gone
//   by since;
// - work: input came since the pause, and the pause has not been reached
//   again, so the idle time is under a quarter of a second. Without a
//   question the source cannot tell how far under; it answers 0, which never
//   overstates the idle time. Its reader asks only whether input came within
//   a tick, and a question on every tick of typing (a blocking round trip
//   four times a second) would tell it nothing more.
// The source asks the server when it knows neither, and when its last answer
// is a minute old (unless it listens, below), so that the two clocks stay
// tied. Servers without the alarms are asked on every read; servers without a
// SERVERTIME counter (and so without the pause alarm), on every read at work.
//
// A read that does not ask looks at the connection for reports, which is a
// system call; a program that runs an event loop can have the reports handed
// to the loop instead once a pause has lasted a while (listenThroughEventLoop),
// and such reads cost no call at all.
class X11IdleSource : public IdleSource {
public:
    // Connects to `displayName` (empty: $DISPLAY). Null when no server answers
    // or it lacks the extension.
    static std::unique_ptr<X11IdleSource> open(const std::string& displayName = "");
    ~X11IdleSource() override;

    // After the server went away this answers "no input" (reported once).
    uint64_t idleTimeNanoseconds() override;

    // Once a pause has lasted `afterPause`, the reports are taken in as they
    // arrive, and reads no longer look at the connection themselves until the
    // pause ends. A thread of the source's own waits for the reports and hands
    // them to this thread's Qt event loop, so the loop's own wake-ups do not
    // poll the connection either. A read then sees the input reported up to
    // the loop's last turn: a report that comes a moment before a tick (less
    // than the hand-over, a fraction of a millisecond) is seen by the next one.
    // The first input after the pause wakes the waiting thread and the loop
    // once (see kLongPause, the default). The source must go before the Qt
    // application. Nothing changes without the alarms or without one.
    void listenThroughEventLoop(std::chrono::milliseconds afterPause = kLongPause);

    // Whether the server reports input through the alarm.
    bool watchesForInput() const { return m_alarmEventType != 0; }
    // How many times the server was asked for the idle time.
    uint64_t questionsAsked() const { return m_questionsAsked; }
    // How many times the connection was looked at for reports.
    uint64_t connectionReads() const { return m_connectionReads; }

private:
    using Instant = IdleTimeAt::Clock::time_point;

    // What the source knows between questions.
    enum class Known : uint8_t {
        Nothing, // the next read asks
        Pause,   // no input since m_pause
        Work,    // input since the last pause, and no pause since
    };

    X11IdleSource(xcb_connection_t* connection, uint32_t root);
    void watchForInput();
    uint64_t ask();
    // Takes in the alarms' reports that came after the last answer (earlier
    // ones the answer counts).
    void readAlarms();
    static Instant monotonicNow();
    // A server time on the source's clock, by the last answer; never later
    // than `latest`.
    Instant localTime(uint32_t serverMilliseconds, Instant latest) const;
    // The source listens exactly while a pause of the listening pause or more
    // stands on a sound connection.
    void updateListening(uint64_t idleNanoseconds);

    xcb_connection_t* m_connection{nullptr};
    uint32_t m_root{0};
    bool m_reportedFailure{false};
    uint8_t m_alarmEventType{0};
    // None where the server lacks SERVERTIME.
    uint32_t m_pauseAlarm{0};
    uint32_t m_serverTime{0};
    uint64_t m_questionsAsked{0};
    uint64_t m_connectionReads{0};
    std::unique_ptr<ReadinessWaiter> m_listener;
    // Whether the listener is on, kept here so that a read on the tick looks
    // at nothing but this object.
    bool m_listening{false};
    uint64_t m_listeningPause{0};
    Known m_known{Known::Nothing};
    // The last answer: when it came, on both clocks (the server's in 32-bit
    // milliseconds that wrap), and the sequence number of its question.
    Instant m_answeredAt;
    uint32_t m_answerServerTime{0};
    uint32_t m_answerSequence{0};
    IdleTimeAt m_pause;
};
