#include "platform/core/PropertyListSerialization.h"
#include "support/ChildProcess.h"
#include "wayland/HeadlessDesktop.h"
#include "wayland/RemoteDesktopSession.h"
#include "wayland/ScreenRecorder.h"

#include <QColor>
#include <QCoreApplication>
#include <QImage>
#include <QThread>
#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <sstream>

namespace fs = std::filesystem;
using Clock = ScreenRecorder::Clock;
using Compositor = HeadlessDesktop::Compositor;

namespace {

constexpr uint32_t kEscapeKeysym = 0xff1b;

std::string programPath() {
    if (const char* program = std::getenv("OSTREL_PROGRAM"))
        return program;
    return std::string(OSTREL_BINARY_DIR) + "/ostrel";
}

fs::path screenshotFolder() {
    fs::path folder = fs::path(OSTREL_BINARY_DIR) / "screenshots";
    fs::create_directories(folder);
    return folder;
}

double secondsBetween(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<double>(to - from).count();
}

int luminance(QRgb pixel) {
    return (qRed(pixel) * 299 + qGreen(pixel) * 587 + qBlue(pixel) * 114) / 1000;
}

// Whether every pixel of the region is (nearly) black.
bool allDark(const QImage& image, const QRect& region, int limit = 8) {
    const QRect area = region.intersected(image.rect());
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (luminance(image.pixel(x, y)) > limit)
                return false;
    return true;
}

// The break screen covers the screen's whole edge, the top bar's row included.
bool edgesDark(const QImage& image) {
    const int w = image.width(), h = image.height();
    const int band = std::max(1, h / 20);
    return allDark(image, QRect(0, 0, w, band)) && allDark(image, QRect(0, h - band, w, band)) &&
           allDark(image, QRect(0, 0, band, h)) && allDark(image, QRect(w - band, 0, band, h));
}

// The smallest rectangle holding every pixel brighter than black.
QRect brightBounds(const QImage& image) {
    QRect bounds;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (luminance(image.pixel(x, y)) > 8)
                bounds |= QRect(x, y, 1, 1);
    return bounds;
}

// The share of pixels that two pictures of the same size have alike.
double alikeShare(const QImage& a, const QImage& b) {
    if (a.size() != b.size() || a.isNull())
        return 0;
    int64_t alike = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (std::abs(luminance(a.pixel(x, y)) - luminance(b.pixel(x, y))) <= 16)
                ++alike;
    return double(alike) / (double(a.width()) * a.height());
}

// How a change from picture `from` to picture `to` went through the recorded
// frames between them: on the pixels the change touches, where each frame
// stands (0 = still `from`, 1 = already `to`). A fade passes through frames
// in between; a window that appears or goes at once does not.
struct Transition {
    size_t changedPixels = 0;
    int intermediateFrames = 0;
    double intermediateSeconds = 0; // from the first frame in between to the last
};

// One colour channel of a pixel: 0 red, 1 green, 2 blue.
int channel(QRgb pixel, int which) {
    return which == 0 ? qRed(pixel) : which == 1 ? qGreen(pixel) : qBlue(pixel);
}

Transition transitionOf(const std::vector<ScreenRecorder::Frame>& frames, const QImage& from,
                        const QImage& to, Clock::time_point begin, Clock::time_point end) {
    // The pixels the change touches, each with the channel it changes most.
    struct Changed {
        QPoint point;
        int channel;
    };
    std::vector<Changed> changed;
    for (int y = 0; y < from.height(); ++y)
        for (int x = 0; x < from.width(); ++x) {
            int most = 0;
            for (int c = 1; c < 3; ++c)
                if (std::abs(channel(to.pixel(x, y), c) - channel(from.pixel(x, y), c)) >
                    std::abs(channel(to.pixel(x, y), most) - channel(from.pixel(x, y), most)))
                    most = c;
            if (std::abs(channel(to.pixel(x, y), most) - channel(from.pixel(x, y), most)) >= 24)
                changed.push_back({QPoint(x, y), most});
        }
    Transition transition;
    transition.changedPixels = changed.size();
    if (changed.size() < 20)
        return transition;
    std::optional<Clock::time_point> first, last;
    for (const auto& frame : frames) {
        if (frame.time <= begin || frame.time >= end || frame.image.size() != from.size())
            continue;
        // A frame in between: a good part of the changing pixels stand between
        // the two pictures (other changes, such as a notification going, may
        // happen at once at the same time).
        size_t between = 0;
        for (const Changed& p : changed) {
            const int a = channel(from.pixel(p.point), p.channel), b = channel(to.pixel(p.point), p.channel);
            const double progress =
                double(channel(frame.image.pixel(p.point), p.channel) - a) / double(b - a);
            if (progress > 0.15 && progress < 0.85)
                ++between;
        }
        if (between * 4 >= changed.size()) {
            ++transition.intermediateFrames;
            if (!first)
                first = frame.time;
            last = frame.time;
        }
    }
    if (first)
        transition.intermediateSeconds = secondsBetween(*first, *last);
    return transition;
}

// The latest recorded frame no later than `time`.
QImage frameAt(const std::vector<ScreenRecorder::Frame>& frames, Clock::time_point time) {
    QImage found;
    for (const auto& frame : frames)
        if (frame.time <= time)
            found = frame.image;
    return found;
}

std::string fileText(const std::string& path) {
    std::ifstream file(path);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

int countOf(const std::string& text, const std::string& part) {
    int count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size()))
        ++count;
    return count;
}

struct Settings {
    PropertyList::Dictionary working;
    PropertyList::Dictionary breakState;
};

// The program on a headless desktop: started as a native Wayland client,
// driven through the compositor's remote desktop, watched through its screen cast.
class WaylandDesktopRun : public ::testing::TestWithParam<Compositor> {
protected:
    void SetUp() override {
        if (!fs::exists(programPath()))
            GTEST_SKIP() << "the program is not built: " << programPath();
        desktop = std::make_unique<HeadlessDesktop>(GetParam());
        const std::string problem = desktop->start();
        if (!problem.empty())
            GTEST_SKIP() << HeadlessDesktop::name(GetParam())
                         << " cannot run here, so the program is not tried under it: " << problem;
        remote = std::make_unique<RemoteDesktopSession>(desktop->sessionBusAddress());
        const std::string remoteProblem = remote->start();
        ASSERT_TRUE(remoteProblem.empty()) << remoteProblem;
        const std::string recorderProblem = recorder.start(*remote->streamNode());
        ASSERT_TRUE(recorderProblem.empty()) << recorderProblem;
        ASSERT_TRUE(recorder.waitForFrameAfter(Clock::time_point{}, 10)) << "the screen cast sends frames";
        if (GetParam() == Compositor::GnomeShell) {
            // GNOME Shell starts in its overview; Escape leaves it, as a person would.
            remote->tapKey(kEscapeKeysym);
        }
        waitForStillScreen();
    }

    void TearDown() override {
        stopProgram();
        recorder.stop();
        remote.reset();
        desktop.reset();
    }

    std::string name() const { return HeadlessDesktop::name(GetParam()); }
    std::string defaultsPath() const {
        return desktop->clientEnvironment().at("XDG_CONFIG_HOME") + "/ostrel/defaults.plist";
    }
    std::string logPath() const { return desktop->root() + "/ostrel.log"; }

    // Waits until the screen has not changed for half a second.
    void waitForStillScreen(double seconds = 5) {
        const auto deadline = Clock::now() + std::chrono::milliseconds(int(seconds * 1000));
        while (Clock::now() < deadline) {
            const auto frames = recorder.frames();
            if (!frames.empty() && secondsBetween(frames.back().time, Clock::now()) > 0.5)
                return;
            QThread::msleep(50);
        }
    }

    void startProgram(const Settings& settings) {
        PropertyList::Dictionary root{
            // A returning user: no setup assistant holds up the launch.
            {"firstLaunch", PropertyList(int64_t(1))},
            {"persistentSettings",
             PropertyList(PropertyList::Dictionary{{"WorkingState", PropertyList(settings.working)},
                                                   {"BreakState", PropertyList(settings.breakState)}})},
        };
        fs::create_directories(fs::path(defaultsPath()).parent_path());
        std::string error;
        ASSERT_TRUE(PropertyListSerialization::writeXml(PropertyList(root), defaultsPath(), &error)) << error;
        auto environment = desktop->clientEnvironment();
        environment["QT_QPA_PLATFORM"] = "wayland";
        // The graphics drivers Qt's Wayland plugin loads keep no frame pointers:
        // in a sanitized build only the slow unwinder names them in a leak
        // report, so that the suppressions of outside libraries can match.
        if (const char* options = std::getenv("ASAN_OPTIONS"))
            environment["ASAN_OPTIONS"] = std::string(options) + ":fast_unwind_on_malloc=0";
        const auto before = Clock::now();
        ASSERT_TRUE(program.start({programPath()}, environment, std::nullopt, logPath()));
        // Launched once its first window is on the screen.
        ASSERT_TRUE(recorder.waitForFrameAfter(before, 20)) << "the program shows a window";
        QThread::msleep(500);
    }

    // Ends the program as the session's end would; its saved settings.
    PropertyList stopProgram() {
        if (!program.isRunning())
            return {};
        program.signal(SIGTERM);
        EXPECT_EQ(program.wait(15), 0) << "SIGTERM ends the program normally";
        std::string error;
        auto saved = PropertyListSerialization::readXml(defaultsPath(), &error);
        EXPECT_TRUE(saved.has_value()) << error;
        return saved ? *saved : PropertyList();
    }

    // Moves the pointer to and fro for the given time, ten times a second.
    void workFor(double seconds) {
        const auto end = Clock::now() + std::chrono::milliseconds(int(seconds * 1000));
        for (int step = 0; Clock::now() < end; ++step) {
            remote->movePointerBy(step % 2 ? 30 : -30, step % 4 < 2 ? 10 : -10);
            QCoreApplication::processEvents();
            QThread::msleep(100);
        }
    }

    // Waits until the latest frame (at full size) satisfies the condition.
    bool waitForScreen(const std::function<bool(const QImage&)>& condition, double seconds) {
        const auto deadline = Clock::now() + std::chrono::milliseconds(int(seconds * 1000));
        while (Clock::now() < deadline) {
            const QImage frame = recorder.latestFrame();
            if (!frame.isNull() && condition(frame))
                return true;
            QThread::msleep(20);
        }
        return false;
    }

    void saveScreenshot(const QImage& image, const std::string& what) {
        image.save(QString::fromStdString(
            (screenshotFolder() / ("wayland-" + name() + "-" + what + ".png")).string()));
    }

    std::unique_ptr<HeadlessDesktop> desktop;
    std::unique_ptr<RemoteDesktopSession> remote;
    ScreenRecorder recorder;
    ChildProcess program;
};

std::string compositorName(const ::testing::TestParamInfo<Compositor>& info) {
    return info.param == Compositor::Mutter ? "Mutter" : "GnomeShell";
}

} // namespace

// The work clock follows the desktop's idle monitor: input through the remote
// desktop makes it run, a pause first keeps it running, then stops it, then
// turns it back; no input at all leaves it at zero.
TEST_P(WaylandDesktopRun, TheWorkClockRunsOnlyWithInput) {
    Settings settings;
    // 2 s of keeping on after the last input, turning back after 4 s.
    settings.working = {{"clockKeepsRunningDelay", PropertyList(int64_t(8))},
                        {"clockRunsBackwardsDelay", PropertyList(int64_t(16))},
                        {"showWarning3MinutesBeforeBreak", PropertyList(false)},
                        {"showWarning1MinuteBeforeBreak", PropertyList(false)}};

    // Without input the clock keeps on for 2 s after the launch, then turns back to zero.
    startProgram(settings);
    QThread::msleep(7000);
    PropertyList saved = stopProgram();
    EXPECT_EQ(saved["persistentSettings"]["WorkingState"]["elapsedTicks"].integerValue(), 0)
        << "no input, no work";

    startProgram(settings);
    workFor(5);
    QThread::msleep(6000);
    saved = stopProgram();
    // The launch's keeping on (4 ticks before the input), 5 s of input (20),
    // 2 s of keeping on (8), 2 s stopped, 2 s back (−8): about 24. Input that is
    // not seen would leave 0, a pause that is not seen 44.
    const int64_t ticks = saved["persistentSettings"]["WorkingState"]["elapsedTicks"].integerValue();
    EXPECT_GE(ticks, 16) << "the input is seen";
    EXPECT_LE(ticks, 32) << "the pause is seen";
}

// A rest break as a person meets it: work until the break is due, the
// countdown message fades in, the break screen covers the whole screen (the
// desktop's top bar included) with the break content fading in in the middle,
// and after the break the screen fades back to the desktop as it was. The
// fades run through frames in between, and nothing is logged for their steps.
TEST_P(WaylandDesktopRun, ARestBreakCoversTheWholeScreenAndFades) {
    Settings settings;
    // Work for 6 s; the break starts after 3 s without input and lasts 8 s.
    settings.working = {{"intervalBetweenBreaks", PropertyList(int64_t(24))},
                        {"initialIntervalBetweenBreaks", PropertyList(int64_t(24))},
                        {"idleTimeBeforeBreak", PropertyList(int64_t(12))},
                        {"showWarning3MinutesBeforeBreak", PropertyList(false)},
                        {"showWarning1MinuteBeforeBreak", PropertyList(false)}};
    settings.breakState = {{"breakDuration", PropertyList(int64_t(32))},
                           {"initialBreakDuration", PropertyList(int64_t(32))},
                           {"currentBreakDuration", PropertyList(int64_t(32))},
                           {"numberOfStretches", PropertyList(int64_t(1))},
                           {"ticksPerStretch", PropertyList(int64_t(32))},
                           {"numberOfTips", PropertyList(int64_t(0))}};
    startProgram(settings);
    const QImage desktopBefore = recorder.latestFrame();
    saveScreenshot(desktopBefore, "before-break");
    ASSERT_FALSE(edgesDark(desktopBefore)) << "the desktop shows before the break";

    // Work past the interval (the countdown message fades in), then stop.
    const auto work = Clock::now();
    workFor(8);
    const auto idle = Clock::now();
    ASSERT_TRUE(waitForScreen(edgesDark, 10))
        << "3 s after the input stops, the break screen covers the whole screen, every edge and the top "
           "bar included";
    const auto breakStart = Clock::now();

    // The content fades in over 5 s; then the whole screen is the break screen.
    QThread::msleep(5800);
    const QImage duringBreak = recorder.latestFrame();
    saveScreenshot(duringBreak, "break");
    EXPECT_TRUE(allDark(duringBreak, QRect(0, 0, duringBreak.width(), 40)))
        << "the top edge (the desktop's top bar) is covered";
    EXPECT_TRUE(edgesDark(duringBreak)) << "every edge is covered";
    const QRect content = brightBounds(duringBreak);
    EXPECT_FALSE(content.isEmpty()) << "the break content shows";
    EXPECT_NEAR(content.center().x(), duringBreak.width() / 2, 4) << "centred";
    EXPECT_LT(content.width(), duringBreak.width() * 3 / 4);

    ASSERT_TRUE(waitForScreen([](const QImage& frame) { return !edgesDark(frame); }, 10))
        << "the break screen goes after the break";
    QThread::msleep(1500);
    const QImage desktopAfter = recorder.latestFrame();
    saveScreenshot(desktopAfter, "after-break");
    EXPECT_GT(alikeShare(desktopAfter, desktopBefore), 0.95) << "the desktop is back as it was";
    const auto recorded = recorder.frames();
    stopProgram();

    // The countdown message faded in when the work interval was full: 1.6 s
    // of steps, many frames in between.
    const auto messageShown = idle + std::chrono::milliseconds(2600);
    const Transition message =
        transitionOf(recorded, frameAt(recorded, work), frameAt(recorded, messageShown), work, messageShown);
    saveScreenshot(frameAt(recorded, messageShown), "countdown-message");
    EXPECT_GE(message.intermediateFrames, 8)
        << "the countdown message fades in (" << message.changedPixels << " pixels change)";
    EXPECT_GE(message.intermediateSeconds, 0.8) << "over its whole fade, not at once";
    // The break content faded in over 5 s.
    const QImage blackScreen = frameAt(recorded, breakStart);
    const QImage contentShown = frameAt(recorded, breakStart + std::chrono::milliseconds(5700));
    const Transition contentFade = transitionOf(recorded, blackScreen, contentShown, breakStart,
                                                breakStart + std::chrono::milliseconds(5700));
    EXPECT_GE(contentFade.intermediateSeconds, 3.0) << "the break content fades in";

    const std::string log = fileText(logPath());
    EXPECT_EQ(countOf(log, "does not support setting window opacity"), 0) << "fades log nothing";
    EXPECT_EQ(countOf(log, "No such signal"), 0) << "nothing is connected to signals the platform lacks";
}

INSTANTIATE_TEST_SUITE_P(Compositors, WaylandDesktopRun,
                         ::testing::Values(Compositor::Mutter, Compositor::GnomeShell), compositorName);
