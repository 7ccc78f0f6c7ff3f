#include "StandInServices.h"

#include "platform/dbus/GnomeIdleSource.h"
#include "platform/dbus/KdeIdleSource.h"
#include "platform/qt/DesktopIdleSource.h"

#include "support/PrivateSessionBus.h"

#include <QCoreApplication>
#include <QDBusConnectionInterface>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QThread>
#include <QTimer>

#include <dbus/dbus.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <string>
#include <vector>

namespace {

using namespace std::chrono_literals;
using testing::internal::CaptureStderr;
using testing::internal::GetCapturedStderr;

constexpr uint64_t kMillisecond = 1000000ull;
constexpr qulonglong kLongPauseMilliseconds = IdleSource::kLongPause.count();

size_t occurrences(const std::string& text, const std::string& part) {
    size_t count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

// Answers come through the event loop, as between the program's ticks.
void runEventLoop(std::chrono::milliseconds duration) {
    QEventLoop loop;
    QTimer::singleShot(duration, &loop, &QEventLoop::quit);
    loop.exec();
}

bool waitForAnswer(DBusIdleMonitor& source) {
    QElapsedTimer clock;
    clock.start();
    while (source.stillWaitingForAnswer() && clock.elapsed() < 5000) {
        QCoreApplication::processEvents();
        QThread::msleep(5);
    }
    return !source.stillWaitingForAnswer();
}

// What a read answers once a question sent after the monitor's value was set
// is answered. The read before may have left a question out that the monitor
// answered from its value before the change; that one is let in first.
uint64_t answerAfterAsking(DBusIdleMonitor& source) {
    EXPECT_TRUE(waitForAnswer(source));
    source.idleTimeNanoseconds();
    EXPECT_TRUE(waitForAnswer(source));
    return source.idleTimeNanoseconds();
}

// Reads the source every 0.25 s, as the program's tick does, for a while.
std::vector<uint64_t> ticks(IdleSource& source, std::chrono::milliseconds duration,
                            const std::function<bool(uint64_t)>& done = nullptr) {
    std::vector<uint64_t> reads;
    QEventLoop loop;
    QTimer tick;
    QObject::connect(&tick, &QTimer::timeout, [&] {
        reads.push_back(source.idleTimeNanoseconds());
        if (done && done(reads.back()))
            loop.quit();
    });
    tick.start(250);
    QTimer::singleShot(duration, &loop, &QEventLoop::quit);
    loop.exec();
    return reads;
}

// A peer of the bus that sends replies nobody asked it for, as if it had
// been asked. It knows the peers that were on the bus when it came.
class Impostor {
public:
    explicit Impostor(const std::string& address)
        : m_observer(QDBusConnection::connectToBus(QString::fromStdString(address), "impostor-observer"))
        , m_before(m_observer.interface()->registeredServiceNames().value()) {
        dbus_error_init(&m_error);
        m_connection = dbus_connection_open_private(address.c_str(), &m_error);
        if (m_connection && !dbus_bus_register(m_connection, &m_error)) {
            dbus_connection_close(m_connection);
            dbus_connection_unref(m_connection);
            m_connection = nullptr;
        }
    }
    ~Impostor() {
        if (m_connection) {
            dbus_connection_close(m_connection);
            dbus_connection_unref(m_connection);
        }
        dbus_error_free(&m_error);
        QDBusConnection::disconnectFromBus("impostor-observer");
    }

    // Replies with one argument of `type` to the first questions of every
    // peer that came on the bus after it; how many it sent.
    int answerTheNewcomers(int type, dbus_uint64_t value) {
        if (!m_connection)
            return 0;
        int sent = 0;
        for (const QString& name : m_observer.interface()->registeredServiceNames().value()) {
            if (!name.startsWith(':') || m_before.contains(name) ||
                name == dbus_bus_get_unique_name(m_connection))
                continue;
            const QByteArray destination = name.toUtf8();
            for (dbus_uint32_t serial = 1; serial <= 200; ++serial) {
                DBusMessage* reply = dbus_message_new(DBUS_MESSAGE_TYPE_METHOD_RETURN);
                dbus_message_set_destination(reply, destination.constData());
                dbus_message_set_reply_serial(reply, serial);
                dbus_message_set_no_reply(reply, true);
                if (type == DBUS_TYPE_UINT32) {
                    const dbus_uint32_t number = dbus_uint32_t(value);
                    dbus_message_append_args(reply, DBUS_TYPE_UINT32, &number, DBUS_TYPE_INVALID);
                } else {
                    dbus_message_append_args(reply, DBUS_TYPE_UINT64, &value, DBUS_TYPE_INVALID);
                }
                sent += dbus_connection_send(m_connection, reply, nullptr) ? 1 : 0;
                dbus_message_unref(reply);
            }
        }
        dbus_connection_flush(m_connection);
        return sent;
    }

private:
    QDBusConnection m_observer;
    QStringList m_before;
    DBusError m_error;
    DBusConnection* m_connection{nullptr};
};

class IdleMonitorTest : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(bus.start()) << "dbus-daemon did not start"; }

    QString address() const { return QString::fromStdString(bus.address()); }

    // Serves a GNOME idle monitor on the test's bus until the test ends.
    template<class Monitor>
    Monitor* serveMutter(Monitor* monitor) {
        hosts.push_back(std::make_unique<StandInHost>(address(), "mutter" + QString::number(hosts.size())));
        EXPECT_TRUE(hosts.back()->serve(monitor, "org.gnome.Mutter.IdleMonitor",
                                        "/org/gnome/Mutter/IdleMonitor/Core"));
        return monitor;
    }

    std::unique_ptr<GnomeIdleSource> connectGnome(const DBusIdleMonitor::Timing& timing = {}) {
        return GnomeIdleSource::connect(DBusBus::atAddress(bus.address()), timing);
    }

    PrivateSessionBus bus;
    std::vector<std::unique_ptr<StandInHost>> hosts;
};

TEST_F(IdleMonitorTest, GnomeMonitorAnswersInNanoseconds) {
    auto* monitor = serveMutter(new StandInMutterMonitor);
    auto source = connectGnome();
    ASSERT_TRUE(source);
    for (qulonglong milliseconds : {0ull, 180ull, 8500ull, 90000000ull}) {
        monitor->idleMilliseconds = milliseconds;
        EXPECT_EQ(answerAfterAsking(*source), milliseconds * kMillisecond);
    }
}

TEST_F(IdleMonitorTest, KdeScreenSaverAnswersInNanoseconds) {
    StandInHost host(address(), "kde");
    auto* saver = new StandInKdeScreenSaver;
    ASSERT_TRUE(host.serve(saver, "org.freedesktop.ScreenSaver", "/ScreenSaver"));
    auto source = KdeIdleSource::connect(DBusBus::atAddress(bus.address()));
    ASSERT_TRUE(source);
    saver->idleMilliseconds = 250;
    EXPECT_EQ(answerAfterAsking(*source), 250 * kMillisecond);
}

// The answer to a read's question waits on the connection for the next read,
// which takes it without any event loop turning in between: an answer wakes
// no thread of the program.
TEST_F(IdleMonitorTest, AnAnswerWaitsForTheNextReadWithoutAnyEventLoop) {
    StandInHost host(address(), "kde");
    auto* saver = new StandInKdeScreenSaver;
    saver->idleMilliseconds = 9000;
    ASSERT_TRUE(host.serve(saver, "org.freedesktop.ScreenSaver", "/ScreenSaver"));
    auto source = KdeIdleSource::connect(DBusBus::atAddress(bus.address()));
    ASSERT_TRUE(source);
    saver->idleMilliseconds = 40;
    EXPECT_EQ(source->idleTimeNanoseconds(), 9000 * kMillisecond) << "the check at connection";
    for (int read = 0; read < 3; ++read) {
        // Between ticks the thread sleeps; nothing delivers the answer.
        QElapsedTimer clock;
        clock.start();
        while (source->stillWaitingForAnswer() && clock.elapsed() < 5000)
            QThread::msleep(20);
        EXPECT_EQ(saver->questions, read + 2) << "the check, then one question a read";
        EXPECT_EQ(source->idleTimeNanoseconds(), 40 * kMillisecond) << "read " << read;
    }
}

// Answers count only from the peer that owns the monitor's name: a reply that
// another peer sends to the source's question, as if the monitor had answered,
// is not taken.
TEST_F(IdleMonitorTest, OnlyTheMonitorsOwnAnswersCount) {
    auto* monitor = serveMutter(new StandInSlowMutterMonitor);
    monitor->delayMilliseconds = StandInSlowMutterMonitor::kNever;
    DBusIdleMonitor::Timing timing;
    timing.probeTimeout = 100ms;
    Impostor impostor(bus.address());
    auto source = connectGnome(timing);
    ASSERT_TRUE(source);
    source->idleTimeNanoseconds();

    // "Input a millisecond ago", to every early question.
    EXPECT_GE(impostor.answerTheNewcomers(DBUS_TYPE_UINT64, 1), 50);
    const auto reads = ticks(*source, 1000ms);
    ASSERT_GE(reads.size(), 3u);
    EXPECT_TRUE(std::all_of(reads.begin(), reads.end(), [](uint64_t idle) {
        return idle >= 250 * kMillisecond;
    })) << "no input was taken from the impostor";
}

TEST_F(IdleMonitorTest, MissingOrBrokenMonitorsGiveNoSource) {
    EXPECT_FALSE(GnomeIdleSource::connect(DBusBus::atAddress(bus.address())));
    EXPECT_FALSE(KdeIdleSource::connect(DBusBus::atAddress(bus.address())));
    StandInHost host(address(), "broken");
    ASSERT_TRUE(host.serve(new StandInBrokenMonitor, "org.gnome.Mutter.IdleMonitor",
                           "/org/gnome/Mutter/IdleMonitor/Core"));
    EXPECT_FALSE(GnomeIdleSource::connect(DBusBus::atAddress(bus.address())));
    EXPECT_FALSE(GnomeIdleSource::connect(DBusBus::atAddress("unix:path=/nonexistent/bus")));
}

TEST_F(IdleMonitorTest, AReadNeverWaitsForTheMonitor) {
    auto* monitor = serveMutter(new StandInSlowMutterMonitor);
    auto source = connectGnome();
    ASSERT_TRUE(source);
    monitor->delayMilliseconds = StandInSlowMutterMonitor::kNever;
    QElapsedTimer clock;
    clock.start();
    for (int i = 0; i < 20; ++i)
        source->idleTimeNanoseconds();
    // Five seconds of ticks: a read that waited for the hung monitor at all would take that long.
    EXPECT_LT(clock.elapsed(), 1000);
    runEventLoop(200ms);
    EXPECT_EQ(monitor->questions, 2) << "the check at connection, then one question at a time";
}

TEST_F(IdleMonitorTest, AMonitorStillStartingUpGivesASourceThatKeepsAsking) {
    auto* monitor = serveMutter(new StandInSlowMutterMonitor);
    monitor->delayMilliseconds = 600;
    monitor->idleMilliseconds = 70;
    DBusIdleMonitor::Timing timing;
    timing.probeTimeout = 100ms;
    auto source = connectGnome(timing);
    ASSERT_TRUE(source) << "a slow answer at start-up is no reason to give up the monitor";
    EXPECT_GE(source->idleTimeNanoseconds(), 3600 * 1000 * kMillisecond) << "no answer yet: no input";
    EXPECT_TRUE(waitForAnswer(*source));
    EXPECT_EQ(source->idleTimeNanoseconds(), 70 * kMillisecond);
}

TEST_F(IdleMonitorTest, OlderAnswersCountOnlyOnceThenAgeWithoutInput) {
    auto* monitor = serveMutter(new StandInSlowMutterMonitor);
    auto source = connectGnome();
    ASSERT_TRUE(source);
    monitor->idleMilliseconds = 100;
    EXPECT_EQ(answerAfterAsking(*source), 100 * kMillisecond);
    // From now on questions are not answered. The one the last read sent may
    // have been answered (100 ms again) before that: let it in and read it.
    monitor->delayMilliseconds = StandInSlowMutterMonitor::kNever;
    EXPECT_TRUE(waitForAnswer(*source));
    source->idleTimeNanoseconds();
    // The answer of 100 ms is no new input, so the idle time it gives grows
    // with the time since it came.
    runEventLoop(300ms);
    EXPECT_GE(source->idleTimeNanoseconds(), 400 * kMillisecond);
}

TEST_F(IdleMonitorTest, SlowOrMissingAnswersNeverEndIdleDetection) {
    auto* monitor = serveMutter(new StandInSlowMutterMonitor);
    DBusIdleMonitor::Timing timing;
    timing.callTimeout = 700ms;
    timing.lastingFailure = 1500ms;
    auto source = connectGnome(timing);
    ASSERT_TRUE(source);
    CaptureStderr();

    // A busy compositor answers later than the next tick: the typing is still seen.
    monitor->delayMilliseconds = 400;
    auto busy = ticks(*source, 2000ms);
    const auto active =
        std::count_if(busy.begin(), busy.end(), [](uint64_t idle) { return idle < 250 * kMillisecond; });
    EXPECT_GE(active, 3) << "every answer that came counts its input once";

    // A hung one: nothing is seen, and that is reported once; a lost
    // question is followed by another.
    monitor->delayMilliseconds = StandInSlowMutterMonitor::kNever;
    const int questionsBefore = monitor->questions;
    auto hung = ticks(*source, 3000ms);
    // The busy monitor's last answer may still come in the first half second.
    EXPECT_TRUE(
        std::all_of(hung.begin() + 3, hung.end(), [](uint64_t idle) { return idle >= 250 * kMillisecond; }));
    EXPECT_GE(monitor->questions - questionsBefore, 3);

    // It answers again: seen again at once, and said once.
    monitor->delayMilliseconds = 0;
    monitor->idleMilliseconds = 120;
    auto again = ticks(*source, 3000ms, [](uint64_t idle) { return idle == 120 * kMillisecond; });
    std::string output = GetCapturedStderr();
    ASSERT_FALSE(again.empty());
    EXPECT_EQ(again.back(), 120 * kMillisecond);
    EXPECT_EQ(occurrences(output, "The desktop's idle monitor has stopped answering"), 1u) << output;
    EXPECT_EQ(occurrences(output, "The desktop's idle monitor answers again"), 1u) << output;
    EXPECT_EQ(occurrences(output, "idle monitor"), 2u) << output;
}

// Runs `work` on the thread of a stand-in monitor, and waits for it.
template<class Monitor, class Work>
void onMonitorThread(Monitor* monitor, Work work) {
    QMetaObject::invokeMethod(monitor, work, Qt::BlockingQueuedConnection);
}

bool turnTheLoopUntil(const std::function<bool()>& condition) {
    QElapsedTimer clock;
    clock.start();
    while (!condition() && clock.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    return condition();
}

// A pause as GNOME reports it: the idle watch says it began, and once one
// question has shown no input before the user-active watch was in place, the
// reads send nothing on the bus. That watch's report of input ends the pause
// and shows at once; the reads ask again while the user works.
TEST_F(IdleMonitorTest, APauseTheWatchesReportIsTimedWithoutQuestions) {
    auto* monitor = serveMutter(new StandInWatchingMutterMonitor);
    auto source = connectGnome();
    ASSERT_TRUE(source);
    ASSERT_TRUE(source->watchesPauses());
    onMonitorThread(monitor, [monitor] { monitor->input(); });
    int asked = monitor->questions;
    ticks(*source, 600ms);
    EXPECT_GE(monitor->questions - asked, 2) << "at work every read asks";

    onMonitorThread(monitor, [monitor] { monitor->reach(kLongPauseMilliseconds); });
    ASSERT_TRUE(turnTheLoopUntil([&] { return source->pauseStands(); }));
    asked = monitor->questions;
    const auto pause = ticks(*source, 1000ms);
    ASSERT_GE(pause.size(), 3u);
    EXPECT_GE(pause.front(), kLongPauseMilliseconds * kMillisecond);
    EXPECT_TRUE(std::is_sorted(pause.begin(), pause.end())) << "the pause grows";
    // At least three reads a quarter of a second apart: the last is some 500 ms
    // after the first, less what a late first tick took off.
    EXPECT_GE(pause.back(), pause.front() + 400 * kMillisecond);
    EXPECT_EQ(monitor->questions, asked) << "nothing was asked in the pause";
    qulonglong monitorSays = 0;
    onMonitorThread(monitor, [&] { monitorSays = monitor->idleMilliseconds(); });
    EXPECT_NEAR(double(source->idleTimeNanoseconds()), double(monitorSays * kMillisecond),
                50.0 * kMillisecond)
        << "the monitor agrees";

    onMonitorThread(monitor, [monitor] { monitor->input(); });
    ASSERT_TRUE(turnTheLoopUntil([&] { return !source->pauseStands(); }));
    EXPECT_LT(source->idleTimeNanoseconds(), 250 * kMillisecond) << "the input shows at once";
    asked = monitor->questions;
    ticks(*source, 600ms);
    EXPECT_GE(monitor->questions - asked, 2) << "at work the reads ask again";

    // The next pause is watched for as the first was.
    onMonitorThread(monitor, [monitor] { monitor->reach(kLongPauseMilliseconds); });
    EXPECT_TRUE(turnTheLoopUntil([&] { return source->pauseStands(); }));
}

// Pauses shorter than a long one, as between words, are not watched: no
// watch reports them, and the reads go on asking, which wakes nothing.
TEST_F(IdleMonitorTest, AShortPauseIsAskedAboutAndNotWatched) {
    auto* monitor = serveMutter(new StandInWatchingMutterMonitor);
    auto source = connectGnome();
    ASSERT_TRUE(source);
    for (qulonglong pause : {250ull, 1000ull, kLongPauseMilliseconds - 200}) {
        onMonitorThread(monitor, [monitor, pause] {
            monitor->input();
            monitor->reach(pause);
        });
        const int asked = monitor->questions;
        const auto reads = ticks(*source, 600ms);
        EXPECT_EQ(monitor->userActiveWatchesAdded, 0) << "a pause of " << pause << " ms";
        EXPECT_FALSE(source->pauseStands());
        EXPECT_GE(monitor->questions - asked, 2) << "the reads ask";
        ASSERT_FALSE(reads.empty());
        EXPECT_GE(reads.back(), pause * kMillisecond);
    }
}

// Input right after the pause began, before the user-active watch was in
// place, is not reported by it: the question after it shows the input, so
// the pause does not stand and the reads go on asking.
TEST_F(IdleMonitorTest, InputBeforeTheUserActiveWatchKeepsTheReadsAsking) {
    auto* monitor = serveMutter(new StandInWatchingMutterMonitor);
    auto source = connectGnome();
    ASSERT_TRUE(source);
    onMonitorThread(monitor, [monitor] {
        monitor->reach(kLongPauseMilliseconds);
        monitor->input();
    });
    const int asked = monitor->questions;
    const auto reads = ticks(*source, 1000ms);
    EXPECT_FALSE(source->pauseStands());
    EXPECT_GE(monitor->questions - asked, 3);
    ASSERT_FALSE(reads.empty());
    EXPECT_LT(*std::min_element(reads.begin(), reads.end()), 250 * kMillisecond) << "the input is seen";
}

// A report of a pause from a peer that does not own the monitor's name, on the
// monitor's path and interface, is not taken for the monitor's.
TEST_F(IdleMonitorTest, OnlyTheMonitorsOwnWatchReportsCount) {
    auto* monitor = serveMutter(new StandInWatchingMutterMonitor);
    auto source = connectGnome();
    ASSERT_TRUE(source);
    ASSERT_TRUE(source->watchesPauses());
    StandInHost impostorHost(address(), "impostor");
    auto* impostor = new StandInWatchingMutterMonitor;
    ASSERT_TRUE(
        impostorHost.serve(impostor, "org.example.NotTheMonitor", "/org/gnome/Mutter/IdleMonitor/Core"));
    onMonitorThread(impostor, [impostor] {
        impostor->AddIdleWatch(kLongPauseMilliseconds);
        impostor->reach(kLongPauseMilliseconds);
    });
    runEventLoop(300ms);
    EXPECT_EQ(monitor->userActiveWatchesAdded, 0) << "the impostor's report started no pause";

    onMonitorThread(monitor, [monitor] { monitor->reach(kLongPauseMilliseconds); });
    EXPECT_TRUE(turnTheLoopUntil([&] { return source->pauseStands(); }));
    EXPECT_EQ(monitor->userActiveWatchesAdded, 1);
}

// As with the answers to the reads, for the questions about a pause: a
// user-active watch that another peer named would hide the input after it.
TEST_F(IdleMonitorTest, OnlyTheMonitorsOwnRepliesAboutAPauseCount) {
    auto* monitor = serveMutter(new StandInWatchingMutterMonitor);
    monitor->activeWatchReplyDelay = 500;
    Impostor impostor(bus.address());
    auto source = connectGnome();
    ASSERT_TRUE(source);
    ASSERT_TRUE(source->watchesPauses());
    onMonitorThread(monitor, [monitor] { monitor->reach(kLongPauseMilliseconds); });
    ASSERT_TRUE(turnTheLoopUntil([&] { return monitor->userActiveWatchesAdded == 1; }));

    // A watch of the impostor's own number, while the monitor's reply is on its way.
    EXPECT_GE(impostor.answerTheNewcomers(DBUS_TYPE_UINT32, 999), 50);
    runEventLoop(1000ms);
    onMonitorThread(monitor, [monitor] { monitor->input(); });
    const auto reads = ticks(*source, 1500ms, [](uint64_t idle) { return idle < 250 * kMillisecond; });
    ASSERT_FALSE(reads.empty());
    EXPECT_LT(reads.back(), 250 * kMillisecond) << "the input after the pause is seen";
}

TEST_F(IdleMonitorTest, AMonitorThatGoesAwayReadsAsNoInputReportedOnce) {
    serveMutter(new StandInMutterMonitor);
    DBusIdleMonitor::Timing timing;
    timing.lastingFailure = 500ms;
    auto source = connectGnome(timing);
    ASSERT_TRUE(source);
    hosts.clear();
    CaptureStderr();
    auto reads = ticks(*source, 1500ms);
    std::string output = GetCapturedStderr();
    ASSERT_GE(reads.size(), 3u);
    EXPECT_TRUE(std::all_of(reads.begin() + 1, reads.end(),
                            [](uint64_t idle) { return idle >= 250 * kMillisecond; }));
    EXPECT_EQ(occurrences(output, "has stopped answering"), 1u) << output;
}

// A screen saver service that is started again has a new name on the bus; the
// questions find it.
TEST_F(IdleMonitorTest, AMonitorStartedAgainIsAskedUnderItsNewName) {
    auto host = std::make_unique<StandInHost>(address(), "kde-first");
    ASSERT_TRUE(host->serve(new StandInKdeScreenSaver, "org.freedesktop.ScreenSaver", "/ScreenSaver"));
    auto source = KdeIdleSource::connect(DBusBus::atAddress(bus.address()));
    ASSERT_TRUE(source);
    host.reset();
    ticks(*source, 600ms);

    host = std::make_unique<StandInHost>(address(), "kde-again");
    auto* saver = new StandInKdeScreenSaver;
    saver->idleMilliseconds = 77;
    ASSERT_TRUE(host->serve(saver, "org.freedesktop.ScreenSaver", "/ScreenSaver"));
    const auto reads = ticks(*source, 3000ms, [](uint64_t idle) { return idle == 77 * kMillisecond; });
    ASSERT_FALSE(reads.empty());
    EXPECT_EQ(reads.back(), 77 * kMillisecond);
}

TEST_F(IdleMonitorTest, WaylandSessionUsesTheDesktopsMonitorFirstGnomeThenKde) {
    DesktopIdleSource::Session wayland{"wayland", ":0", "wayland-0", bus.address()};
    testing::internal::CaptureStderr();
    EXPECT_EQ(DesktopIdleSource::choose(wayland)->kind(), DesktopIdleSource::Kind::NoInput)
        << "the X server of a Wayland session is not asked";
    testing::internal::GetCapturedStderr();

    StandInHost kdeHost(address(), "kde-choice");
    auto* saver = new StandInKdeScreenSaver;
    saver->idleMilliseconds = 42;
    ASSERT_TRUE(kdeHost.serve(saver, "org.freedesktop.ScreenSaver", "/ScreenSaver"));
    auto kde = DesktopIdleSource::choose(wayland);
    EXPECT_EQ(kde->kind(), DesktopIdleSource::Kind::Kde);
    EXPECT_EQ(kde->idleTimeNanoseconds(), 42000000ull);

    StandInHost gnomeHost(address(), "gnome-choice");
    ASSERT_TRUE(gnomeHost.serve(new StandInMutterMonitor, "org.gnome.Mutter.IdleMonitor",
                                "/org/gnome/Mutter/IdleMonitor/Core"));
    EXPECT_EQ(DesktopIdleSource::choose(wayland)->kind(), DesktopIdleSource::Kind::Gnome);
    // WAYLAND_DISPLAY alone marks a Wayland session too.
    EXPECT_EQ(DesktopIdleSource::choose({"", "", "wayland-1", bus.address()})->kind(),
              DesktopIdleSource::Kind::Gnome);
}

} // namespace
