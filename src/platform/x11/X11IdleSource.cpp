#include "platform/x11/X11IdleSource.h"

#include "platform/core/Log.h"
#include "platform/core/NoInputIdleSource.h"
#include "platform/core/ReadinessWaiter.h"
#include "platform/core/TickPath.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QThread>

#include <xcb/screensaver.h>
#include <xcb/sync.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <optional>

namespace {

// How long the source goes without a question while it is not listening.
// Reports carry the server's time, which the last answer ties to ours; a
// server on another machine keeps a clock of its own, and a question a minute
// keeps the two within milliseconds. Costs one round trip in 240 ticks.
constexpr auto kTieClocksEvery = std::chrono::minutes(1);

// A system counter of the server by name (IDLETIME, SERVERTIME). The list is
// read by hand: each entry is a 14-byte head and the name, padded to four
// bytes, which the generated iterator does not step over correctly.
std::optional<xcb_sync_counter_t> systemCounter(xcb_connection_t* connection, std::string_view name) {
    xcb_sync_list_system_counters_reply_t* reply =
        xcb_sync_list_system_counters_reply(connection, xcb_sync_list_system_counters(connection), nullptr);
    if (!reply)
        return std::nullopt;
    std::optional<xcb_sync_counter_t> found;
    const auto* entry = reinterpret_cast<const uint8_t*>(reply + 1);
    const auto* end = reinterpret_cast<const uint8_t*>(reply) + 32 + size_t(reply->length) * 4;
    constexpr size_t kHead = 14;
    for (uint32_t i = 0; i < reply->counters_len && entry + kHead <= end; ++i) {
        xcb_sync_counter_t counter;
        uint16_t nameLength;
        std::memcpy(&counter, entry, sizeof counter);
        std::memcpy(&nameLength, entry + 12, sizeof nameLength);
        if (entry + kHead + nameLength > end)
            break;
        if (std::string_view(reinterpret_cast<const char*>(entry + kHead), nameLength) == name) {
            found = counter;
            break;
        }
        entry += (kHead + nameLength + 3) & ~size_t(3);
    }
    std::free(reply);
    return found;
}

// An alarm on the idle time at the watched pause that stays armed: a negative
// transition fires at the first input after the pause, a positive one when the
// pause is reached. Zero when the server refuses it. Shorter pauses than one
// tick's are not worth watching, and the input alarm then fires only at the
// start of a spell of work, not on every key.
xcb_sync_alarm_t createAlarm(xcb_connection_t* connection, xcb_sync_counter_t idleTime,
                             xcb_sync_testtype_t test) {
    const uint32_t values[] = {
        idleTime,
        XCB_SYNC_VALUETYPE_ABSOLUTE,
        uint32_t(uint64_t(IdleSource::kWatchedPause.count()) >> 32),
        uint32_t(IdleSource::kWatchedPause.count()),
        uint32_t(test),
        0, // no delta: the threshold stays where it is
        0,
        1, // events
    };
    const xcb_sync_alarm_t alarm = xcb_generate_id(connection);
    xcb_void_cookie_t created =
        xcb_sync_create_alarm_checked(connection, alarm,
                                      XCB_SYNC_CA_COUNTER | XCB_SYNC_CA_VALUE_TYPE | XCB_SYNC_CA_VALUE |
                                          XCB_SYNC_CA_TEST_TYPE | XCB_SYNC_CA_DELTA | XCB_SYNC_CA_EVENTS,
                                      values);
    if (xcb_generic_error_t* error = xcb_request_check(connection, created)) {
        std::free(error);
        return 0;
    }
    return alarm;
}

} // namespace

std::unique_ptr<X11IdleSource> X11IdleSource::open(const std::string& displayName) {
    int screenNumber = 0;
    xcb_connection_t* connection =
        xcb_connect(displayName.empty() ? nullptr : displayName.c_str(), &screenNumber);
    if (!connection || xcb_connection_has_error(connection)) {
        if (connection)
            xcb_disconnect(connection);
        return nullptr;
    }
    const xcb_query_extension_reply_t* extension = xcb_get_extension_data(connection, &xcb_screensaver_id);
    if (!extension || !extension->present) {
        xcb_disconnect(connection);
        return nullptr;
    }
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection));
    for (int i = 0; i < screenNumber && screens.rem; ++i)
        xcb_screen_next(&screens);
    if (!screens.rem) {
        xcb_disconnect(connection);
        return nullptr;
    }
    std::unique_ptr<X11IdleSource> source(new X11IdleSource(connection, screens.data->root));
    source->watchForInput();
    return source;
}

X11IdleSource::X11IdleSource(xcb_connection_t* connection, uint32_t root)
    : m_connection(connection)
    , m_root(root) {}

X11IdleSource::~X11IdleSource() {
    // The listener goes before the connection it listens to.
    m_listener.reset();
    xcb_disconnect(m_connection);
}

void X11IdleSource::watchForInput() {
    const xcb_query_extension_reply_t* sync = xcb_get_extension_data(m_connection, &xcb_sync_id);
    if (!sync || !sync->present)
        return;
    xcb_sync_initialize_reply_t* version = xcb_sync_initialize_reply(
        m_connection, xcb_sync_initialize(m_connection, XCB_SYNC_MAJOR_VERSION, XCB_SYNC_MINOR_VERSION),
        nullptr);
    if (!version)
        return;
    std::free(version);
    std::optional<xcb_sync_counter_t> idleTime = systemCounter(m_connection, "IDLETIME");
    if (!idleTime)
        return;
    if (!createAlarm(m_connection, *idleTime, XCB_SYNC_TESTTYPE_NEGATIVE_TRANSITION))
        return;
    m_alarmEventType = uint8_t(sync->first_event + XCB_SYNC_ALARM_NOTIFY);
    // The pause alarm names the last input before the pause in server time;
    // SERVERTIME gives an answer's last input in the same time.
    if (std::optional<xcb_sync_counter_t> serverTime = systemCounter(m_connection, "SERVERTIME")) {
        m_serverTime = *serverTime;
        m_pauseAlarm = createAlarm(m_connection, *idleTime, XCB_SYNC_TESTTYPE_POSITIVE_TRANSITION);
    }
}

OSTREL_TICK_PATH uint64_t X11IdleSource::idleTimeNanoseconds() {
    // While the source listens, every report that came before the last turn
    // of the event loop has been taken in, and each read of the connection
    // leaves nothing queued: the pause stands on a sound connection, and the
    // read touches neither the connection nor the library.
    if (m_listening)
        return m_pause.now(monotonicNow());
    if (m_known != Known::Nothing) {
        readAlarms();
        const Instant now = monotonicNow();
        // Reading also notices a server that has gone away.
        if (m_known != Known::Nothing && now - m_answeredAt < kTieClocksEvery &&
            !xcb_connection_has_error(m_connection)) {
            // At work the idle time is under the pause; without a question
            // the source cannot tell how far under, and answers the least.
            const uint64_t idle = m_known == Known::Pause ? m_pause.now(now) : 0;
            updateListening(idle);
            return idle;
        }
    }
    const uint64_t answer = ask();
    updateListening(answer);
    return answer;
}

OSTREL_TICK_PATH X11IdleSource::Instant X11IdleSource::monotonicNow() {
    // The steady clock's own time, read through libc as the event loop reads
    // it on every turn: a read on the tick finds that code in the cache.
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return Instant(std::chrono::seconds(now.tv_sec) + std::chrono::nanoseconds(now.tv_nsec));
}

X11IdleSource::Instant X11IdleSource::localTime(uint32_t serverMilliseconds, Instant latest) const {
    // Server time is 32-bit milliseconds that wrap; the difference is signed.
    const auto sinceAnswer = std::chrono::milliseconds(int32_t(serverMilliseconds - m_answerServerTime));
    return std::min(m_answeredAt + sinceAnswer, latest);
}

void X11IdleSource::listenThroughEventLoop(std::chrono::milliseconds afterPause) {
    QCoreApplication* application = QCoreApplication::instance();
    if (m_listener || !watchesForInput() || !application || application->thread() != QThread::currentThread())
        return;
    m_listeningPause = uint64_t(std::chrono::nanoseconds(afterPause).count());
    auto post = [application](std::function<void()> work) {
        QMetaObject::invokeMethod(application, std::move(work), Qt::QueuedConnection);
    };
    m_listener = std::make_unique<ReadinessWaiter>(xcb_get_file_descriptor(m_connection), post, [this] {
        readAlarms();
        updateListening(m_known == Known::Pause ? m_pause.now(monotonicNow()) : 0);
    });
    m_listener->setEnabled(false);
}

OSTREL_TICK_PATH void X11IdleSource::updateListening(uint64_t idleNanoseconds) {
    if (!m_listener)
        return;
    // A broken connection stays readable: listening on would spin the loop.
    const bool listen = m_known == Known::Pause && idleNanoseconds >= m_listeningPause &&
                        !xcb_connection_has_error(m_connection);
    if (m_listening != listen)
        m_listener->setEnabled(listen);
    m_listening = listen;
}

uint64_t X11IdleSource::ask() {
    m_known = Known::Nothing;
    ++m_questionsAsked;
    xcb_generic_error_t* error = nullptr;
    // Both in one round trip: the server time and the idle time it answers at.
    std::optional<xcb_sync_query_counter_cookie_t> timeCookie;
    if (m_pauseAlarm)
        timeCookie = xcb_sync_query_counter(m_connection, m_serverTime);
    const xcb_screensaver_query_info_cookie_t cookie = xcb_screensaver_query_info(m_connection, m_root);
    xcb_sync_query_counter_reply_t* time =
        timeCookie ? xcb_sync_query_counter_reply(m_connection, *timeCookie, nullptr) : nullptr;
    xcb_screensaver_query_info_reply_t* reply =
        xcb_screensaver_query_info_reply(m_connection, cookie, &error);
    if (!reply) {
        std::free(time);
        std::free(error);
        if (!m_reportedFailure)
            logMessage("The X server does not answer the idle-time query; input is no longer seen.");
        m_reportedFailure = true;
        return NoInputIdleSource::kIdleTimeNanoseconds;
    }
    const uint32_t milliseconds = reply->ms_since_user_input;
    const uint64_t nanoseconds = uint64_t(milliseconds) * 1000000ull;
    std::free(reply);
    if (watchesForInput()) {
        m_answerSequence = cookie.sequence;
        // The server answered between the question and now: counting from
        // now, the idle time is never overstated.
        m_answeredAt = monotonicNow();
        if (time)
            m_answerServerTime = time->counter_value.lo;
        // Without the server's time of the answer reports cannot be timed,
        // and the next read asks again.
        if (time || !m_pauseAlarm) {
            if (milliseconds >= uint32_t(kWatchedPause.count())) {
                m_known = Known::Pause;
                m_pause = {m_answeredAt, nanoseconds};
            } else if (m_pauseAlarm) {
                // Only the pause alarm ends the work.
                m_known = Known::Work;
            }
        }
        readAlarms();
    }
    std::free(time);
    return nanoseconds;
}

OSTREL_TICK_PATH void X11IdleSource::readAlarms() {
    ++m_connectionReads;
    // Reads what has arrived without waiting; the connection carries only the
    // alarms' events and the answers.
    using Event = std::unique_ptr<xcb_generic_event_t, decltype(&std::free)>;
    while (Event event{xcb_poll_for_event(m_connection), &std::free}) {
        if ((event->response_type & 0x7f) != m_alarmEventType) {
            // Anything unexpected: the next read asks.
            m_known = Known::Nothing;
            continue;
        }
        // An event raised after the server took the question carries its
        // sequence number or a later one; earlier ones the answer counts.
        if (int32_t(event->full_sequence - m_answerSequence) < 0)
            continue;
        const auto* notify = reinterpret_cast<const xcb_sync_alarm_notify_event_t*>(event.get());
        if (!m_pauseAlarm) {
            // Input, and no alarm would tell when the work ends: the next
            // read asks.
            m_known = Known::Nothing;
        } else if (notify->alarm == m_pauseAlarm) {
            // The idle time reached the pause: the counter's value then.
            m_known = Known::Pause;
            m_pause = {localTime(notify->timestamp, monotonicNow()),
                       uint64_t(notify->counter_value.lo) * 1000000ull};
        } else {
            // The first input after a pause.
            m_known = Known::Work;
        }
    }
}
