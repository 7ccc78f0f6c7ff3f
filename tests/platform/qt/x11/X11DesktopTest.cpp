#include "platform/qt/Application.h"
#include "platform/qt/DisplayFader.h"
#include "platform/qt/RunningApplication.h"
#include "platform/qt/StatusItem.h"
#include "platform/qt/Window.h"
#include "platform/qt/WindowLevel.h"
#include "platform/x11/DisplayGamma.h"
#include "platform/x11/EwmhActivation.h"
#include "platform/x11/EwmhStacking.h"
#include "platform/x11/QtXcbConnection.h"

#include "support/ChildProcess.h"
#include "support/X11TestSteps.h"

#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QGuiApplication>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <set>
#include <unistd.h>
#include <utility>
#include <xcb/randr.h>

namespace {

using X11TestSteps::waitFor;

xcb_connection_t* connection() {
    return qGuiApp->nativeInterface<QNativeInterface::QX11Application>()->connection();
}

// The first CRTC's red ramp as the server holds it.
std::vector<uint16_t> firstRedRamp() {
    xcb_connection_t* c = connection();
    xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    auto* resources = xcb_randr_get_screen_resources_current_reply(
        c, xcb_randr_get_screen_resources_current(c, root), nullptr);
    std::vector<uint16_t> ramp;
    if (resources && xcb_randr_get_screen_resources_current_crtcs_length(resources) > 0) {
        const xcb_randr_crtc_t crtc = xcb_randr_get_screen_resources_current_crtcs(resources)[0];
        auto* gamma = xcb_randr_get_crtc_gamma_reply(c, xcb_randr_get_crtc_gamma(c, crtc), nullptr);
        if (gamma) {
            const uint16_t* red = xcb_randr_get_crtc_gamma_red(gamma);
            ramp.assign(red, red + gamma->size);
            free(gamma);
        }
    }
    free(resources);
    return ramp;
}

} // namespace

TEST(X11DesktopTest, GammaBlendIsAppliedAndRestored) {
    DisplayGamma& gamma = DisplayGamma::shared();
    if (!gamma.isAvailable())
        GTEST_SKIP() << "this X server keeps no CRTC gamma; the fader uses overlay windows";
    const std::vector<uint16_t> original = firstRedRamp();
    ASSERT_GT(original.size(), 1u);

    ASSERT_TRUE(gamma.setBlend(1.0, 0, 0, 0));
    for (uint16_t value : firstRedRamp())
        EXPECT_EQ(value, 0);
    ASSERT_TRUE(gamma.setBlend(0.5, 0, 0, 0));
    EXPECT_NEAR(firstRedRamp().back(), original.back() / 2, 1);

    gamma.restoreOriginal();
    EXPECT_EQ(firstRedRamp(), original);
    EXPECT_FALSE(gamma.isModified());
}

TEST(X11DesktopTest, FaderRestoresGammaWhenTheReservationLapses) {
    DisplayFader fader;
    if (fader.method() != DisplayFader::Method::Gamma)
        GTEST_SKIP() << "no gamma on this server";
    const std::vector<uint16_t> original = firstRedRamp();
    const auto token = fader.acquireReservation(0.3);
    ASSERT_TRUE(token);
    fader.fade(*token, 0.1, 0.0, 1.0, Color::blackColor(), false);
    ASSERT_TRUE(waitFor([] { return firstRedRamp().back() == 0; }));
    EXPECT_TRUE(waitFor([&] { return !fader.isReservationHeld(); }));
    EXPECT_EQ(firstRedRamp(), original);
}

TEST(X11DesktopTest, PreviousApplicationIsReadAndActivatedAgain) {
    if (!waitFor([] { return EwmhActivation::isAvailable(); }))
        GTEST_SKIP() << "no EWMH window manager";

    // Another application's window: a plain X window of a second connection.
    xcb_connection_t* other = xcb_connect(qgetenv("DISPLAY").constData(), nullptr);
    ASSERT_FALSE(xcb_connection_has_error(other));
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(other)).data;
    const xcb_window_t foreign = xcb_generate_id(other);
    xcb_create_window(other, XCB_COPY_FROM_PARENT, foreign, screen->root, 0, 0, 200, 100, 0,
                      XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual, 0, nullptr);
    xcb_map_window(other, foreign);
    xcb_flush(other);

    // The manager takes the window on when it has seen it mapped: ask until it does.
    ASSERT_TRUE(waitFor([&] {
        EwmhActivation::activate(foreign);
        return EwmhActivation::activeWindow() == foreign;
    }));
    const auto previous = RunningApplication::frontmostApplication();
    ASSERT_TRUE(previous);
    EXPECT_EQ(previous->window(), foreign);

    // Ours comes to the front; then the other is given the front back.
    Window ours(Rect{50, 50, 300, 200}, Window::Style::Titled);
    ours.orderFront();
    ASSERT_TRUE(waitFor([&] { return ours.windowHandle() && ours.windowHandle()->isExposed(); }));
    ASSERT_TRUE(waitFor([&] {
        EwmhActivation::activate(ours.windowNumber());
        return EwmhActivation::activeWindow() == ours.windowNumber();
    }));
    // Once the activation is more than a moment old, our own window is not
    // another application.
    EXPECT_TRUE(waitFor([] { return !RunningApplication::frontmostApplication(); }, 2000));

    ASSERT_TRUE(previous->activate());
    EXPECT_TRUE(waitFor([&] { return EwmhActivation::activeWindow() == foreign; }));
    xcb_disconnect(other);
}

TEST(X11DesktopTest, TrayIconAppearsInTheSystemTray) {
    if (!waitFor([] { return StatusItem::isSystemTrayAvailable(); }))
        GTEST_SKIP() << "no system tray host";
    StatusItem item;
    item.setAttributedTitle(AttributedString("G"));
    EXPECT_TRUE(waitFor([&] { return !item.geometry().isEmpty(); })) << "the tray host embedded the icon";
    EXPECT_TRUE(item.isLetterMode());
}

TEST(X11DesktopTest, GammaIsRestoredWhenTheProgramCrashes) {
    if (!DisplayGamma::shared().isAvailable())
        GTEST_SKIP() << "no gamma on this server";
    const std::vector<uint16_t> original = firstRedRamp();
    ASSERT_FALSE(original.empty());
    // The child darkens the displays and aborts: the displays must not stay
    // dark. (Its fatal-signal handler puts the curves back; some servers also
    // do when the client goes.)
    ChildProcess child;
    ASSERT_TRUE(child.start({QCoreApplication::applicationFilePath().toStdString(), "--crash-while-faded"},
                            {{"DISPLAY", qgetenv("DISPLAY").toStdString()}, {"QT_QPA_PLATFORM", "xcb"}}, 3));
    ASSERT_EQ(child.readLine(20), std::optional<std::string>("faded"));
    const std::vector<uint16_t> dark = firstRedRamp();
    ASSERT_EQ(dark.size(), original.size());
    EXPECT_EQ(dark.back(), 0) << "the child did darken the displays";
    EXPECT_NE(child.wait(20), 0) << "the child crashed";
    EXPECT_EQ(firstRedRamp(), original);
}

TEST(X11DesktopTest, SignalHandlerRestoreWorksWithoutTheEventLoop) {
    DisplayGamma& gamma = DisplayGamma::shared();
    if (!gamma.isAvailable())
        GTEST_SKIP() << "no gamma on this server";
    const std::vector<uint16_t> original = firstRedRamp();
    ASSERT_TRUE(gamma.setBlend(1.0, 0, 0, 0));
    ASSERT_EQ(firstRedRamp().back(), 0);
    DisplayGamma::restoreFromSignalHandler();
    EXPECT_EQ(firstRedRamp(), original);
    EXPECT_FALSE(gamma.isModified());
}

namespace {

// The managed windows bottom to top, as the window manager reports them.
std::vector<uint32_t> stackingOrder() {
    xcb_connection_t* c = connection();
    xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    const char* name = "_NET_CLIENT_LIST_STACKING";
    auto* atom = xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, uint16_t(strlen(name)), name), nullptr);
    std::vector<uint32_t> windows;
    auto* reply = xcb_get_property_reply(
        c, xcb_get_property(c, 0, root, atom->atom, XCB_ATOM_WINDOW, 0, 1024), nullptr);
    if (reply) {
        const auto* values = static_cast<uint32_t*>(xcb_get_property_value(reply));
        windows.assign(values, values + xcb_get_property_value_length(reply) / 4);
        free(reply);
    }
    free(atom);
    return windows;
}

ptrdiff_t positionOf(const std::vector<uint32_t>& order, uint32_t window) {
    return std::find(order.begin(), order.end(), window) - order.begin();
}

} // namespace

TEST(X11DesktopTest, WindowIsOrderedJustBelowAnother) {
    if (!waitFor([] { return EwmhActivation::isAvailable(); }))
        GTEST_SKIP() << "no EWMH window manager";
    Window lower(Rect{100, 100, 200, 150}, Window::Style::Titled);
    Window upper(Rect{150, 150, 200, 150}, Window::Style::Titled);
    lower.orderFront();
    upper.orderFront();
    ASSERT_TRUE(waitFor([&] {
        const auto order = stackingOrder();
        return positionOf(order, upper.windowNumber()) < ptrdiff_t(order.size()) &&
               positionOf(order, lower.windowNumber()) < positionOf(order, upper.windowNumber());
    }));
    // The lower one comes up, then is put back just below the other.
    lower.raise();
    lower.activateWindow();
    ASSERT_TRUE(waitFor([&] {
        const auto order = stackingOrder();
        return positionOf(order, lower.windowNumber()) > positionOf(order, upper.windowNumber());
    }));
    lower.orderRelativeTo(&upper, true);
    EXPECT_TRUE(waitFor([&] {
        const auto order = stackingOrder();
        return positionOf(order, lower.windowNumber()) + 1 == positionOf(order, upper.windowNumber());
    }));
}

// Qt sends an activation asked for before it has seen the window mapped only
// once it has; a restack asked for after the activation must still come last.
TEST(X11DesktopTest, AnActivationQtHeldBackDoesNotUndoAnOrderBelowAskedForAfterIt) {
    if (!waitFor([] { return EwmhActivation::isAvailable(); }))
        GTEST_SKIP() << "no EWMH window manager";
    Window upper(Rect{150, 150, 200, 150}, Window::Style::Titled);
    upper.orderFront();
    ASSERT_TRUE(waitFor([&] { return EwmhStacking::isManaged(upper.windowNumber()); }));
    ASSERT_TRUE(waitFor([&] { return upper.windowHandle()->isExposed(); }));

    Window lower(Rect{100, 100, 200, 150}, Window::Style::Titled);
    lower.orderFront();
    // The window manager takes the window over while this thread reads no
    // events, so Qt has not yet seen it mapped and holds the activation back.
    QElapsedTimer managing;
    managing.start();
    while (!EwmhStacking::isManaged(lower.windowNumber()) && managing.elapsed() < 5000)
        usleep(2000);
    ASSERT_TRUE(EwmhStacking::isManaged(lower.windowNumber()));
    lower.activateWindow();
    lower.orderRelativeTo(&upper, true);
    EXPECT_TRUE(waitFor([&] { return EwmhActivation::activeWindow() == lower.windowNumber(); }));
    X11TestSteps::settle(500);
    const auto order = stackingOrder();
    EXPECT_EQ(positionOf(order, lower.windowNumber()) + 1, positionOf(order, upper.windowNumber()));
}

namespace {

// Another program's window, made the active one.
class OtherProgramWindow {
public:
    OtherProgramWindow() {
        m_connection = xcb_connect(qgetenv("DISPLAY").constData(), nullptr);
        const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data;
        window = xcb_generate_id(m_connection);
        xcb_create_window(m_connection, XCB_COPY_FROM_PARENT, window, screen->root, 400, 300, 200, 100, 0,
                          XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual, 0, nullptr);
        xcb_map_window(m_connection, window);
        xcb_flush(m_connection);
    }
    ~OtherProgramWindow() { xcb_disconnect(m_connection); }
    bool activate() {
        return waitFor([&] {
            EwmhActivation::activate(window);
            return EwmhActivation::activeWindow() == window;
        });
    }

    xcb_window_t window = 0;

private:
    xcb_connection_t* m_connection = nullptr;
};

} // namespace

// With a tray host the tray icon is a window of ours too, inside the tray:
// activation must pick a real window, through the window manager, and the
// window that asks for the keyboard (the break screen) before any other.
TEST(X11DesktopTest, ActivationMakesARealWindowOfOursActiveNeverTheTrayIcon) {
    if (!waitFor([] { return EwmhActivation::isAvailable() && StatusItem::isSystemTrayAvailable(); }))
        GTEST_SKIP() << "no EWMH window manager or tray host";
    int argc = 0;
    Application application(argc, nullptr);
    StatusItem item;
    item.setAttributedTitle(AttributedString("G"));
    ASSERT_TRUE(waitFor([&] { return !item.geometry().isEmpty(); })) << "the tray host embedded the icon";
    OtherProgramWindow other;
    ASSERT_TRUE(other.activate());
    application.activateIgnoringOtherApps(true);
    QApplication::processEvents();
    EXPECT_EQ(application.activationTarget(), nullptr) << "only the tray icon is shown";

    Window ours(Rect{50, 50, 300, 200}, Window::Style::Titled);
    ours.orderFront();
    ASSERT_TRUE(waitFor([&] { return ours.windowHandle() && ours.windowHandle()->isExposed(); }));
    ASSERT_TRUE(other.activate());
    ASSERT_TRUE(waitFor([] { return qApp->applicationState() != Qt::ApplicationActive; }));
    application.activateIgnoringOtherApps(true);
    // The front this application took itself a moment ago still belongs to
    // the other program, also after a second request in quick succession.
    ASSERT_TRUE(RunningApplication::frontmostApplication());
    EXPECT_EQ(RunningApplication::frontmostApplication()->window(), other.window);
    application.activateIgnoringOtherApps(true);
    EXPECT_TRUE(waitFor([&] { return EwmhActivation::activeWindow() == ours.windowNumber(); }))
        << "our window, not the tray icon";
    EXPECT_TRUE(waitFor([&] { return ours.isActiveWindow(); }));
    ASSERT_TRUE(RunningApplication::frontmostApplication());
    EXPECT_EQ(RunningApplication::frontmostApplication()->window(), other.window);
    EXPECT_TRUE(waitFor([] { return !RunningApplication::frontmostApplication(); }, 2000))
        << "a while later the front is ours";

    Window keyTaker(Rect{100, 100, 300, 200}, Window::Style::Titled);
    keyTaker.setLevel(WindowLevel::status);
    keyTaker.setBecomesKeyOnActivation(true);
    keyTaker.orderFront();
    ours.orderFront();
    ASSERT_TRUE(waitFor([&] { return keyTaker.windowHandle() && keyTaker.windowHandle()->isExposed(); }));
    ASSERT_TRUE(other.activate());
    application.activateIgnoringOtherApps(true);
    EXPECT_TRUE(waitFor([&] { return EwmhActivation::activeWindow() == keyTaker.windowNumber(); }));
    EXPECT_TRUE(waitFor([&] { return keyTaker.isActiveWindow(); })) << "the keyboard goes to it";
}

namespace {

// What another client sees of our windows: the test's own connection to the
// server, apart from Qt's (a question on Qt's would send Qt's queue first).
class OtherClient {
public:
    OtherClient()
        : m_connection(xcb_connect(qgetenv("DISPLAY").constData(), nullptr)) {}
    ~OtherClient() { xcb_disconnect(m_connection); }

    // The window's opacity as the server holds it; none at full opacity.
    std::optional<double> opacityOf(uint32_t window) {
        const uint32_t atom = QtXcbConnection::atom(m_connection, "_NET_WM_WINDOW_OPACITY");
        if (atom == XCB_ATOM_NONE)
            return std::nullopt;
        auto* reply = xcb_get_property_reply(
            m_connection, xcb_get_property(m_connection, 0, window, atom, XCB_ATOM_CARDINAL, 0, 1), nullptr);
        std::optional<double> opacity;
        if (reply && xcb_get_property_value_length(reply) == 4)
            opacity = *static_cast<const uint32_t*>(xcb_get_property_value(reply)) / double(0xffffffffu);
        free(reply);
        return opacity;
    }

    // Where the window (its frame, if the window manager gave it one) stands
    // among the root's children, bottom to top.
    ptrdiff_t stackingPositionOf(uint32_t window) {
        const xcb_window_t root = QtXcbConnection::rootWindow(m_connection);
        auto* ownTree = xcb_query_tree_reply(m_connection, xcb_query_tree(m_connection, window), nullptr);
        const uint32_t topLevel = ownTree && ownTree->parent != root ? ownTree->parent : window;
        free(ownTree);
        auto* tree = xcb_query_tree_reply(m_connection, xcb_query_tree(m_connection, root), nullptr);
        std::vector<uint32_t> children;
        if (tree)
            children.assign(xcb_query_tree_children(tree),
                            xcb_query_tree_children(tree) + tree->children_len);
        free(tree);
        return std::find(children.begin(), children.end(), topLevel) - children.begin();
    }

private:
    xcb_connection_t* m_connection;
};

// Runs the event loop for 800 ms with nothing but timers firing (nothing
// posted, no X event asked for), as a program's loop runs on a quiet desktop:
// `step` every 50 ms, `look` every 20 ms.
void runQuietly(const std::function<void()>& step, const std::function<void()>& look) {
    QTimer stepping;
    QObject::connect(&stepping, &QTimer::timeout, step);
    stepping.start(50);
    QTimer looking;
    QObject::connect(&looking, &QTimer::timeout, look);
    looking.start(20);
    QEventLoop loop;
    QTimer end;
    QObject::connect(&end, &QTimer::timeout, &loop, &QEventLoop::quit);
    end.start(800);
    loop.exec();
}

// A window on screen whose mapping has been dealt with: no more X events come.
void showAndSettle(Window& window) {
    window.orderFront();
    ASSERT_TRUE(waitFor([&] { return window.windowHandle() && window.windowHandle()->isExposed(); }));
    X11TestSteps::settle(300);
}

} // namespace

// Qt sends what it queued on its X connection once X events or posted events
// come. A window changed from a timer on a quiet desktop (a message fading in,
// a window brought to the front) must reach the server, and the compositing
// manager, while the loop waits, not with whatever X event comes later.
TEST(X11DesktopTest, AFadeFromATimerReachesTheServerStepByStep) {
    Window window(Rect{100, 100, 200, 120}, Window::Style::Borderless);
    window.setAlphaValue(0.1);
    ASSERT_NO_FATAL_FAILURE(showAndSettle(window));
    OtherClient other;
    std::set<long> seen;
    runQuietly(
        [&] {
            if (window.alphaValue() < 0.6 - 1e-6)
                window.setAlphaValue(window.alphaValue() + 0.05);
        },
        [&] {
            if (const auto opacity = other.opacityOf(window.windowNumber()))
                seen.insert(std::lround(*opacity * 100));
        });
    EXPECT_GE(seen.size(), 8u) << "opacities the server had while the window faded";
    EXPECT_TRUE(seen.count(60)) << "the last step reached the server";
}

TEST(X11DesktopTest, AWindowOrderedFrontFromATimerComesToTheFront) {
    Window lower(Rect{100, 100, 200, 120}, Window::Style::Borderless);
    ASSERT_NO_FATAL_FAILURE(showAndSettle(lower));
    Window upper(Rect{150, 150, 200, 120}, Window::Style::Borderless);
    ASSERT_NO_FATAL_FAILURE(showAndSettle(upper));
    OtherClient other;
    ASSERT_LT(other.stackingPositionOf(lower.windowNumber()), other.stackingPositionOf(upper.windowNumber()));
    bool orderedFront = false;
    bool cameToTheFront = false;
    runQuietly(
        [&] {
            if (!std::exchange(orderedFront, true))
                lower.orderFront();
        },
        [&] {
            cameToTheFront = cameToTheFront || other.stackingPositionOf(lower.windowNumber()) >
                                                   other.stackingPositionOf(upper.windowNumber());
        });
    EXPECT_TRUE(cameToTheFront) << "the window came over the other one while the loop ran";
}
