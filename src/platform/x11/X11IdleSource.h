#pragma once

#include "platform/core/IdleSource.h"

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>

struct xcb_connection_t;
class ReadinessWaiter;

// The X server's idle time (MIT-SCREEN-SAVER) on a connection of its own that
// stays open.
//
// A read asks the server, unless an answer of a quarter of a second or more
// still stands: the server keeps an alarm (SYNC, on its IDLETIME counter) that
// reports the first input after such a pause. While no report has come, the
// user has not touched anything since that answer, so the idle time is the
// answer plus the time gone by, and the read needs no round trip. A shorter
// answer stands again once a second alarm reports that the pause was reached
// after the very input the answer counted (both in server time), so one light
// touch costs one question. Servers without the alarms are asked on every read.
//
// A read while an answer stands looks at the connection for reports, which is
// a system call; a program that runs an event loop can have the reports handed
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
    // once, which costs about as much as the reads of two seconds: the default lets a user who touches
    // something every few seconds wake nothing extra, and one who has paused
    // for that long usually goes on pausing. The source must go before the
    // Qt application. Nothing changes without the alarms or without one.
    void listenThroughEventLoop(std::chrono::milliseconds afterPause = std::chrono::seconds(3));

    // Whether the server reports input through the alarm.
    bool watchesForInput() const { return m_alarmEventType != 0; }
    // How many times the server was asked for the idle time.
    uint64_t questionsAsked() const { return m_questionsAsked; }
    // How many times the connection was looked at for reports.
    uint64_t connectionReads() const { return m_connectionReads; }

private:
    using Instant = std::chrono::steady_clock::time_point;

    X11IdleSource(xcb_connection_t* connection, uint32_t root);
    void watchForInput();
    uint64_t ask();
    // Takes in the alarms' reports that came after the last answer (earlier
    // ones the answer counts): input ends the answer; the pause after the
    // answer's own last input lets a short answer stand.
    void readAlarms();
    static Instant monotonicNow();
    // The standing answer plus the time gone by since it came.
    uint64_t standingAnswer() const;
    // The source listens exactly while an answer of the listening pause or
    // more stands on a sound connection.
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
    // The last answer that stands until the alarm reports input.
    bool m_answerStands{false};
    uint64_t m_answerNanoseconds{0};
    Instant m_answeredAt;
    uint32_t m_answerSequence{0};
    // A short answer waiting for the pause after its last input (server
    // milliseconds), and whether input was reported since the answer.
    bool m_answerAwaitsPause{false};
    uint32_t m_answerInputTime{0};
    bool m_inputReported{false};
};
