#include "X11WindowTestDesktop.h"
#include "foundation/MacOSVersion.h"
#include "platform/dbus/StandInServices.h"
#include "support/PrivateSessionBus.h"

#include <QDBusMessage>
#include <QDBusVariant>

#include <QApplication>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>

namespace {

X11TestDesktop* g_desktop = nullptr;
StandInHost* g_portalHost = nullptr;
StandInSettingsPortalWithReadOne* g_portal = nullptr;

} // namespace

X11TestDesktop& testDesktop() {
    return *g_desktop;
}

bool setDesktopStyle(bool dark) {
    // The program's appearance listens from its first use on.
    MacOSVersion& appearance = MacOSVersion::singleton();
    const uint scheme = dark ? 1 : 2;
    if (g_portal->colorScheme == scheme)
        return appearance.isDarkMode() == dark;
    g_portal->colorScheme = scheme;
    QDBusMessage signal = QDBusMessage::createSignal("/org/freedesktop/portal/desktop",
                                                     "org.freedesktop.portal.Settings", "SettingChanged");
    signal << QString("org.freedesktop.appearance") << QString("color-scheme")
           << QVariant::fromValue(QDBusVariant(scheme));
    g_portalHost->connection().send(signal);
    return waitFor([&] { return appearance.isDarkMode() == dark; });
}

// Runs the program's windows in this process on a private desktop with a
// window manager and a tray host; the tests change the root colour, the
// compositing manager and the tray's panel as they need. Listing the tests
// needs none of it.
int main(int argc, char** argv) {
    const bool listing = X11TestDesktop::isListingTests(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    if (listing)
        return RUN_ALL_TESTS();

    const std::string resources = std::string(OSTREL_BINARY_DIR) + "/resources";
    if (std::filesystem::is_directory(resources))
        setenv("OSTREL_RESOURCES", resources.c_str(), 0);
    // A session bus of its own, where a stand-in settings portal states the
    // desktop's style (light to begin with) and no notifier host takes the tray
    // icon from the tray host.
    PrivateSessionBus bus;
    if (!bus.start())
        return 1;
    setenv("DBUS_SESSION_BUS_ADDRESS", bus.address().c_str(), 1);
    X11TestDesktop desktop;
    if (!desktop.start({.windowManager = true, .trayHost = true}))
        return 1;
    g_desktop = &desktop;
    QApplication application(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    StandInHost portalHost(QString::fromStdString(bus.address()), "stand-in-portal");
    auto* portal = new StandInSettingsPortalWithReadOne;
    portal->colorScheme = 2;
    if (!portalHost.serve(portal, "org.freedesktop.portal.Desktop", "/org/freedesktop/portal/desktop"))
        return 1;
    g_portalHost = &portalHost;
    g_portal = portal;
    return RUN_ALL_TESTS();
}
