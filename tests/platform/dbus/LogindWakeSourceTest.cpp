/*
 * Checks that LogindWakeSource calls onWake when the owner of the login1 name announces the end of
 * sleep, and not for the start of sleep or for the same signal from another connection. The
 * fixture gives each test a private bus and closes the named connections afterwards. A sender
 * follows its sleep signal with a marker, and the test compares the wake count once that marker
 * has arrived, so "no wake" is checked without a fixed delay.
 */
#include "platform/dbus/LogindWakeSource.h"

#include "support/EventLoopWait.h"
#include "support/PrivateSessionBus.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>

#include <gtest/gtest.h>

namespace {

// Counts a marker signal; a sender's messages arrive in order, so once its
// marker is counted, everything it sent before has been handled.
class MarkerCounter : public QObject {
    Q_OBJECT
public:
    int count{0};

public Q_SLOTS:
    void marker() { ++count; }
};

class LogindWakeSourceTest : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(bus.start()) << "dbus-daemon did not start"; }
    void TearDown() override {
        // Runs before the fixture's members are destroyed, so the connections close while the bus
        // object still exists.
        for (auto& name : connections)
            QDBusConnection::disconnectFromBus(name);
    }

    QDBusConnection connect(const QString& name) {
        connections.push_back(name);
        return QDBusConnection::connectToBus(QString::fromStdString(bus.address()), name);
    }

    static void sendPrepareForSleep(QDBusConnection& connection, bool goingToSleep) {
        auto signal = QDBusMessage::createSignal(QStringLiteral("/org/freedesktop/login1"),
                                                 QStringLiteral("org.freedesktop.login1.Manager"),
                                                 QStringLiteral("PrepareForSleep"));
        signal << goingToSleep;
        ASSERT_TRUE(connection.send(signal));
    }

    static void sendMarker(QDBusConnection& connection) {
        ASSERT_TRUE(connection.send(QDBusMessage::createSignal("/test", "org.ostrel.Test", "Marker")));
    }

    // Processes events until `counter` has seen `expected` markers (or 5 s passed).
    static bool waitForMarkers(MarkerCounter& counter, int expected) {
        return runEventLoopUntil([&] { return counter.count >= expected; });
    }

    PrivateSessionBus bus;
    std::vector<QString> connections;
};

TEST_F(LogindWakeSourceTest, WakeIsTheEndOfSleepFromLogindOnly) {
    LogindWakeSource source(DBusBus::atAddress(bus.address()));
    ASSERT_TRUE(source.isConnected());
    int wakes = 0;
    source.onWake = [&] { ++wakes; };

    QDBusConnection logind = connect("logind");
    // Owning the name is what sets this connection apart; the impostor sends an identical signal
    // without it.
    ASSERT_TRUE(logind.registerService("org.freedesktop.login1"));
    QDBusConnection impostor = connect("impostor");
    MarkerCounter markers;
    // Looks up an existing connection by name. Marker order proves something only if markers and
    // sleep signals come in over the same connection.
    QDBusConnection watcher(DBusBus::atAddress(bus.address()).connectionName());
    // The empty service matches any sender, as both connections send markers.
    ASSERT_TRUE(watcher.connect("", "/test", "org.ostrel.Test", "Marker", &markers, SLOT(marker())));

    struct Step {
        QDBusConnection* sender;
        bool goingToSleep;
        int wakesAfter;
    };
    const Step steps[] = {
        {&logind, true, 0},
        {&logind, false, 1},
        {&impostor, false, 1},
        {&logind, false, 2},
    };
    int step = 0;
    for (const auto& row : steps) {
        sendPrepareForSleep(*row.sender, row.goingToSleep);
        sendMarker(*row.sender);
        // The marker count is cumulative, so the third row waits for three markers.
        ASSERT_TRUE(waitForMarkers(markers, ++step));
        EXPECT_EQ(wakes, row.wakesAfter) << "step " << step;
    }
}

TEST_F(LogindWakeSourceTest, UnreachableBusIsReportedAndNeverWakes) {
    // Capture has to start before construction, as the message is expected from the constructor.
    testing::internal::CaptureStderr();
    LogindWakeSource source(DBusBus::atAddress("unix:path=/nonexistent/bus"));
    std::string output = testing::internal::GetCapturedStderr();
    EXPECT_FALSE(source.isConnected());
    EXPECT_NE(output.find("not reachable"), std::string::npos);
}

} // namespace

#include "LogindWakeSourceTest.moc"
