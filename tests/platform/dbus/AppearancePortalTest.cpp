#include "StandInServices.h"

#include "platform/dbus/AppearancePortal.h"

#include "support/EventLoopWait.h"
#include "support/PrivateSessionBus.h"

#include <QCoreApplication>
#include <QDBusMessage>

#include <gtest/gtest.h>

namespace {

class AppearancePortalTest : public testing::Test {
protected:
    // A fatal failure here makes GoogleTest skip the test body, so no test runs without a bus.
    void SetUp() override { ASSERT_TRUE(bus.start()) << "dbus-daemon did not start"; }

    QString address() const { return QString::fromStdString(bus.address()); }

    static void sendChange(QDBusConnection& connection, const QString& space, const QString& key,
                           uint scheme) {
        auto signal = QDBusMessage::createSignal("/org/freedesktop/portal/desktop",
                                                 "org.freedesktop.portal.Settings", "SettingChanged");
        // The scheme is wrapped in a QDBusVariant so that it travels as a D-Bus variant after the
        // two strings, not as a bare number.
        signal << space << key << QVariant::fromValue(QDBusVariant(scheme));
        ASSERT_TRUE(connection.send(signal));
    }

    PrivateSessionBus bus;
};

TEST_F(AppearancePortalTest, ReadsTheColourSchemeFromOldAndNewPortals) {
    // The same object serves the whole test, so it has to find portals that come on the bus after
    // it was made.
    AppearancePortal appearance(DBusBus::atAddress(bus.address()));
    EXPECT_FALSE(appearance.prefersDark()) << "no portal on the bus";

    struct Row {
        uint scheme;
        std::optional<bool> dark;
    };
    // Only 1 and 2 state a preference; 0 and an unknown number such as 7 both read as no answer.
    const Row rows[] = {{0, std::nullopt}, {1, true}, {2, false}, {7, std::nullopt}};
    for (bool withReadOne : {false, true}) {
        StandInHost host(address(), withReadOne ? "portal-new" : "portal-old");
        auto* portal = withReadOne ? new StandInSettingsPortalWithReadOne : new StandInSettingsPortal;
        ASSERT_TRUE(host.serve(portal, "org.freedesktop.portal.Desktop", "/org/freedesktop/portal/desktop"));
        for (const auto& row : rows) {
            portal->colorScheme = row.scheme;
            EXPECT_EQ(appearance.prefersDark(), row.dark)
                << "scheme " << row.scheme << " ReadOne " << withReadOne;
        }
    }
}

TEST_F(AppearancePortalTest, ChangeOfTheColourSchemeFromThePortalIsAnnounced) {
    AppearancePortal appearance(DBusBus::atAddress(bus.address()));
    int changes = 0;
    appearance.onChange = [&] { ++changes; };
    StandInHost portal(address(), "portal");
    ASSERT_TRUE(portal.serve(new StandInSettingsPortal, "org.freedesktop.portal.Desktop",
                             "/org/freedesktop/portal/desktop"));
    auto impostor = QDBusConnection::connectToBus(address(), "impostor");

    // Differs from the genuine change only in its sender, which does not own the portal's name, so
    // it must not count.
    sendChange(impostor, "org.freedesktop.appearance", "color-scheme", 1);
    sendChange(portal.connection(), "org.freedesktop.appearance", "accent-color", 1);
    sendChange(portal.connection(), "org.freedesktop.appearance", "color-scheme", 1);
    runEventLoopUntil([&] { return changes != 0; });
    // The portal's own messages arrive in order: its colour-scheme change came last.
    EXPECT_EQ(changes, 1);
    // Qt keeps named connections until they are dropped by name, even after the local object is
    // gone.
    QDBusConnection::disconnectFromBus("impostor");
}

} // namespace
