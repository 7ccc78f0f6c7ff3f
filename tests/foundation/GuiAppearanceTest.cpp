/*
 * Checks how a change of the desktop's light or dark appearance reaches listeners, with timers,
 * threads and a private D-Bus session. DesktopAppearance reads the colour scheme from a portal
 * service on that bus, or judges the palette when no portal answers. MacOSVersion asks for the
 * appearance through a closure or a DesktopAppearance and passes it on to its hot and cold
 * listeners. Delayed reports and answers across threads need a running event loop, so the tests
 * spin it until the expected result has arrived.
 */
#include "foundation/DesktopAppearance.h"
#include "foundation/MacOSVersion.h"

#include "platform/dbus/DBusBus.h"
#include "support/EventLoopWait.h"
#include "support/PrivateSessionBus.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QPalette>
#include <QTest>
#include <QThread>

#include <gtest/gtest.h>

#include <atomic>
#include <vector>

namespace {

// A stand-in for the desktop's settings portal, answering the colour scheme.
class StandInPortal : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.Settings")
public:
    // Atomic because the test thread sets it while the slot reads it on the service's thread.
    std::atomic<uint> colorScheme{0};

public Q_SLOTS:
    // Both arguments are ignored, so whatever setting is asked for, the answer is the colour
    // scheme as a uint.
    QDBusVariant ReadOne(const QString&, const QString&) { return QDBusVariant(uint(colorScheme)); }
};

TEST(MacOSVersionListeners, HotAtOnceAndBothHalfASecondAfterEachChange) {
    bool dark = false;
    auto version = MacOSVersion::create({14, 0, 0}, Locale("en_US"), [&] { return dark; });
    std::vector<std::string> heard;
    version->addDarkModeListenerHot([&](bool d) { heard.push_back(d ? "hot:dark" : "hot:light"); });
    version->addDarkModeListenerCold([&](bool d) { heard.push_back(d ? "cold:dark" : "cold:light"); });
    // Adding the hot listener calls it at once with the current appearance; the cold one waits for
    // a change.
    EXPECT_EQ(heard, std::vector<std::string>{"hot:light"});

    // Two changes 0.1 s apart: each reports on its own, with the appearance then.
    QElapsedTimer clock;
    clock.start();
    version->internalDarkModeHasChanged();
    QTest::qWait(100);
    version->internalDarkModeHasChanged();
    // Set after both notices but before the first half second is over. Both reports say dark, so
    // the appearance is read when the delay ends, not when the notice comes.
    dark = true;
    runEventLoopUntil([&] { return heard.size() >= 3; });
    // 450 rather than 500 leaves room for a timer that fires slightly early.
    EXPECT_GE(clock.elapsed(), 450);
    runEventLoopUntil([&] { return heard.size() >= 5; });
    // The second pair repeats the same value, so reports are neither merged nor dropped when
    // nothing differs from the last one.
    EXPECT_EQ(heard,
              (std::vector<std::string>{"hot:light", "hot:dark", "cold:dark", "hot:dark", "cold:dark"}));
}

TEST(MacOSVersionListeners, DarkModeAskedFromAnotherThreadIsAnsweredOnTheMainThread) {
    QThread* askedOn = nullptr;
    auto version = MacOSVersion::create({14, 0, 0}, Locale("en_US"), [&] {
        askedOn = QThread::currentThread();
        return true;
    });
    std::atomic<bool> answer{false};
    std::atomic<bool> done{false};
    std::unique_ptr<QThread> worker(QThread::create([&] {
        answer = version->isDarkMode();
        done = true;
    }));
    worker->start();
    // The loop must run before the wait below: the worker's question is answered on this thread,
    // and blocking here first would leave both waiting for each other.
    runEventLoopUntil([&] { return done.load(); });
    worker->wait();
    EXPECT_TRUE(answer);
    EXPECT_EQ(askedOn, QCoreApplication::instance()->thread());
}

TEST(DesktopAppearance, FollowsThePortalAndFallsBackToThePalette) {
    PrivateSessionBus bus;
    ASSERT_TRUE(bus.start()) << "dbus-daemon did not start";
    const QString address = QString::fromStdString(bus.address());

    {
        // Made before the service name is registered, so no portal answers and the palette
        // decides.
        DesktopAppearance withoutPortal(DBusBus::atAddress(bus.address()));
        // The offscreen palette is light.
        EXPECT_FALSE(withoutPortal.isDark());
    }

    // The portal lives on its own thread so that it can answer even while the main thread is
    // blocked in a call to it.
    QThread serviceThread;
    serviceThread.start();
    QDBusConnection service = QDBusConnection::connectToBus(address, "stand-in-portal");
    auto* portal = new StandInPortal;
    portal->colorScheme = 1;
    portal->moveToThread(&serviceThread);
    ASSERT_TRUE(service.registerService("org.freedesktop.portal.Desktop"));
    ASSERT_TRUE(
        service.registerObject("/org/freedesktop/portal/desktop", portal, QDBusConnection::ExportAllSlots));

    DesktopAppearance appearance(DBusBus::atAddress(bus.address()));
    EXPECT_TRUE(appearance.isDark());
    auto version = MacOSVersion::createForDesktop(appearance, Locale("en_US"));
    std::vector<bool> heard;
    version->addDarkModeListenerCold([&](bool dark) { heard.push_back(dark); });

    // Changed before the signal goes out, so asking the portal again and reading the signal's own
    // value both give 2.
    portal->colorScheme = 2;
    auto signal = QDBusMessage::createSignal("/org/freedesktop/portal/desktop",
                                             "org.freedesktop.portal.Settings", "SettingChanged");
    signal << QString("org.freedesktop.appearance") << QString("color-scheme")
           << QVariant::fromValue(QDBusVariant(uint(2)));
    ASSERT_TRUE(service.send(signal));
    runEventLoopUntil([&] { return !heard.empty(); });
    EXPECT_EQ(heard, std::vector<bool>{false});
    EXPECT_FALSE(appearance.isDark());

    service.unregisterObject("/org/freedesktop/portal/desktop");
    // The thread is stopped and joined before the portal is deleted, so no slot can still be
    // running on it.
    serviceThread.quit();
    serviceThread.wait();
    delete portal;
    QDBusConnection::disconnectFromBus("stand-in-portal");
}

TEST(DesktopAppearance, WithoutAPortalAPaletteChangeIsTheDesktopsChange) {
    PrivateSessionBus bus;
    ASSERT_TRUE(bus.start()) << "dbus-daemon did not start";
    // The palette belongs to the whole application; the original is kept to be put back for later
    // tests.
    const QPalette original = QGuiApplication::palette();
    DesktopAppearance appearance(DBusBus::atAddress(bus.address()));
    int changes = 0;
    appearance.onChange = [&] { ++changes; };
    ASSERT_FALSE(appearance.isDark());

    QPalette dark = original;
    dark.setColor(QPalette::Window, QColor(0x20, 0x20, 0x20));
    dark.setColor(QPalette::WindowText, Qt::white);
    QGuiApplication::setPalette(dark);
    // No event loop runs in between, so onChange must be called from within setPalette, and just
    // once.
    EXPECT_EQ(changes, 1) << "the desktop's theme changed the palette";
    EXPECT_TRUE(appearance.isDark());

    QGuiApplication::setPalette(original);
    EXPECT_EQ(changes, 2);
    EXPECT_FALSE(appearance.isDark());
}

} // namespace

#include "GuiAppearanceTest.moc"
