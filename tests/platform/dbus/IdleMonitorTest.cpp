#include "StandInServices.h"

#include "platform/dbus/GnomeIdleSource.h"
#include "platform/dbus/KdeIdleSource.h"
#include "platform/qt/DesktopIdleSource.h"

#include "support/PrivateSessionBus.h"

#include <gtest/gtest.h>

namespace {

class IdleMonitorTest : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(bus.start()) << "dbus-daemon did not start"; }

    QString address() const { return QString::fromStdString(bus.address()); }

    PrivateSessionBus bus;
};

TEST_F(IdleMonitorTest, GnomeMonitorAnswersInNanoseconds) {
    StandInHost host(address(), "mutter");
    auto* monitor = new StandInMutterMonitor;
    ASSERT_TRUE(host.serve(monitor, "org.gnome.Mutter.IdleMonitor", "/org/gnome/Mutter/IdleMonitor/Core"));
    auto source = GnomeIdleSource::connect(DBusBus::atAddress(bus.address()));
    ASSERT_TRUE(source);
    for (qulonglong milliseconds : {0ull, 180ull, 8500ull, 90000000ull}) {
        monitor->idleMilliseconds = milliseconds;
        EXPECT_EQ(source->idleTimeNanoseconds(), milliseconds * 1000000ull);
    }
}

TEST_F(IdleMonitorTest, KdeScreenSaverAnswersInNanoseconds) {
    StandInHost host(address(), "kde");
    auto* saver = new StandInKdeScreenSaver;
    ASSERT_TRUE(host.serve(saver, "org.freedesktop.ScreenSaver", "/ScreenSaver"));
    auto source = KdeIdleSource::connect(DBusBus::atAddress(bus.address()));
    ASSERT_TRUE(source);
    saver->idleMilliseconds = 250;
    EXPECT_EQ(source->idleTimeNanoseconds(), 250000000ull);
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

TEST_F(IdleMonitorTest, MonitorThatGoesAwayReadsAsNoInputReportedOnce) {
    auto host = std::make_unique<StandInHost>(address(), "leaving");
    ASSERT_TRUE(host->serve(new StandInMutterMonitor, "org.gnome.Mutter.IdleMonitor",
                            "/org/gnome/Mutter/IdleMonitor/Core"));
    auto source = GnomeIdleSource::connect(DBusBus::atAddress(bus.address()));
    ASSERT_TRUE(source);
    host.reset();
    testing::internal::CaptureStderr();
    uint64_t first = source->idleTimeNanoseconds();
    uint64_t second = source->idleTimeNanoseconds();
    std::string output = testing::internal::GetCapturedStderr();
    EXPECT_GE(first, 3600 * 1000000000ull);
    EXPECT_EQ(first, second);
    EXPECT_NE(output.find("does not answer"), std::string::npos);
    EXPECT_EQ(output.find("does not answer"), output.rfind("does not answer"));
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
