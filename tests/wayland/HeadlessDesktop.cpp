/*
 * Builds a private desktop one process at a time and takes it down in reverse order. start() makes
 * the temporary folder, then the two buses, PipeWire, WirePlumber and the compositor, since later
 * steps use the addresses and sockets of earlier ones. It waits for a socket file or a bus name as
 * the sign of readiness, and failures come back as text. An early return undoes nothing; stop(),
 * which the destructor calls, does the cleaning up.
 */
#include "wayland/HeadlessDesktop.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QElapsedTimer>
#include <QThread>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/stat.h>

namespace fs = std::filesystem;

namespace {

// The condition is tested before the clock, so one that already holds returns at once, even with
// zero seconds. Qt's events are processed between tests.
bool waitUntil(const std::function<bool()>& condition, double seconds) {
    QElapsedTimer timer;
    timer.start();
    while (!condition()) {
        if (timer.elapsed() > seconds * 1000)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(20);
    }
    return true;
}

// The last lines of a log file, for a message that says why something failed.
std::string tailOf(const std::string& path, size_t lines = 12) {
    std::ifstream file(path);
    std::vector<std::string> all;
    for (std::string line; std::getline(file, line);)
        all.push_back(line);
    std::ostringstream text;
    // The size is compared first because size_t cannot go below zero: 30 lines start at index 18,
    // while 5 lines start at 0.
    for (size_t i = all.size() > lines ? all.size() - lines : 0; i < all.size(); ++i)
        text << "\n    " << all[i];
    return text.str();
}

} // namespace

const char* HeadlessDesktop::name(Compositor compositor) {
    return compositor == Compositor::Mutter ? "mutter" : "gnome-shell";
}

std::map<std::string, std::string> HeadlessDesktop::clientEnvironment() const {
    return {
        {"XDG_RUNTIME_DIR", m_runtimeDir},
        {"HOME", m_root + "/home"},
        {"XDG_CONFIG_HOME", m_root + "/home/.config"},
        {"XDG_DATA_HOME", m_root + "/home/.local/share"},
        {"XDG_STATE_HOME", m_root + "/home/.local/state"},
        {"XDG_CACHE_HOME", m_root + "/home/.cache"},
        {"DBUS_SESSION_BUS_ADDRESS", m_sessionBus.address()},
        // A second private bus stands in for the system bus: nothing here
        // reaches the machine's own services.
        {"DBUS_SYSTEM_BUS_ADDRESS", m_systemBus.address()},
        {"WAYLAND_DISPLAY", "wayland-0"},
        {"XDG_SESSION_TYPE", "wayland"},
        // Desktop settings from a file of our own (see start()).
        {"GSETTINGS_BACKEND", "keyfile"},
        {"NO_AT_BRIDGE", "1"},
        {"GTK_A11Y", "none"},
    };
}

std::string HeadlessDesktop::start() {
    char pattern[] = "/tmp/ostrel-wayland-XXXXXX";
    // mkdtemp writes the final name over the X's, hence the writable array. m_root is set only
    // once it succeeds, so otherwise stop() has no folder to remove.
    if (!::mkdtemp(pattern))
        return "no temporary folder";
    m_root = pattern;
    m_runtimeDir = m_root + "/runtime";
    fs::create_directories(m_runtimeDir);
    ::chmod(m_runtimeDir.c_str(), 0700);
    // The desktop's own window animations (zooming windows in and out) are
    // off, so that every change of the screen's picture is the program's.
    fs::create_directories(m_root + "/home/.config/glib-2.0/settings");
    // The unnamed stream closes at the end of this statement, so the file is complete before a
    // child process can read it.
    std::ofstream(m_root + "/home/.config/glib-2.0/settings/keyfile")
        << "[org/gnome/desktop/interface]\nenable-animations=false\n";

    ::unsetenv("DISPLAY");
    ::unsetenv("WAYLAND_DISPLAY");
    ::setenv("XDG_RUNTIME_DIR", m_runtimeDir.c_str(), 1);

    if (!m_sessionBus.start(PrivateSessionBus::Activation::None) ||
        !m_systemBus.start(PrivateSessionBus::Activation::None))
        return "dbus-daemon did not start";
    // Built only now because it contains the addresses of both buses.
    const auto environment = clientEnvironment();

    if (!m_pipewire.start({"pipewire"}, environment, std::nullopt, m_root + "/pipewire.log"))
        return "PipeWire is not installed (pipewire)";
    // WirePlumber and the compositor connect through this socket, so neither is started until it
    // exists.
    if (!waitUntil([&] { return fs::exists(m_runtimeDir + "/pipewire-0"); }, 10))
        return "PipeWire did not start:" + tailOf(m_root + "/pipewire.log");
    if (!m_wireplumber.start({"wireplumber"}, environment, std::nullopt, m_root + "/wireplumber.log"))
        return "WirePlumber is not installed (wireplumber)";

    auto compositorEnvironment = environment;
    compositorEnvironment.erase("WAYLAND_DISPLAY");
    // Lets a client reset the idle time over D-Bus, as the tests may.
    compositorEnvironment["MUTTER_DEBUG_RESET_IDLETIME"] = "1";
    const std::string log = m_root + "/compositor.log";
    const std::vector<std::string> arguments{
        name(m_compositor), "--headless",        "--wayland",
        "--no-x11",         "--virtual-monitor", std::to_string(kWidth) + "x" + std::to_string(kHeight)};
    if (!m_compositorProcess.start(arguments, compositorEnvironment, std::nullopt, log))
        return std::string(name(m_compositor)) + " is not installed";
    // Also ends when the process exits, so a compositor that fails at once is reported without the
    // full 30 s. The wait can thus succeed for a dead process, which is why isRunning() is asked
    // again below.
    const bool ready = waitUntil(
        [&] { return !m_compositorProcess.isRunning() || fs::exists(m_runtimeDir + "/wayland-0"); }, 30);
    if (!ready || !m_compositorProcess.isRunning())
        return std::string(name(m_compositor)) + " did not start:" + tailOf(log);
    if (!waitForName("org.gnome.Mutter.RemoteDesktop", 30) || !waitForName("org.gnome.Mutter.ScreenCast", 10))
        return std::string(name(m_compositor)) + " offers no remote desktop:" + tailOf(log);
    if (m_compositor == Compositor::GnomeShell && !waitForName("org.gnome.Shell", 30))
        return "GNOME Shell did not finish starting:" + tailOf(log);
    return {};
}

bool HeadlessDesktop::waitForName(const std::string& name, double seconds) {
    // The fixed name lets later calls reuse the first call's connection, which stays open until
    // stop().
    QDBusConnection bus = QDBusConnection::connectToBus(QString::fromStdString(m_sessionBus.address()),
                                                        QStringLiteral("headless-desktop"));
    const bool found = waitUntil(
        [&] {
            // interface() is null without a connection, so isConnected() has to come first.
            return m_compositorProcess.isRunning() && bus.isConnected() &&
                   bus.interface()->isServiceRegistered(QString::fromStdString(name)).value();
        },
        seconds);
    return found && m_compositorProcess.isRunning();
}

void HeadlessDesktop::stop() {
    m_compositorProcess.stop();
    m_wireplumber.stop();
    m_pipewire.stop();
    QDBusConnection::disconnectFromBus(QStringLiteral("headless-desktop"));
    m_systemBus.stop();
    m_sessionBus.stop();
    if (!m_root.empty()) {
        std::error_code error;
        // This overload reports file errors without throwing, which matters because the destructor
        // runs it. Clearing m_root leaves a second call nothing to delete.
        fs::remove_all(m_root, error);
        m_root.clear();
    }
}
