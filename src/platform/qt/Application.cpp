/*
 * Wraps the Qt application and passes launch, activation and quit events on to a delegate. Quits
 * from commands, signals and the desktop session all ask the delegate's
 * applicationShouldTerminate, and m_askedForThisQuit keeps the aboutToQuit handler from asking
 * once more. SIGTERM and SIGINT travel as a byte through a socket pair to the main queue, where
 * they become an ordinary terminate(). Activation picks one window by a fixed order of preference
 * and brings it forward.
 */
#include "platform/qt/Application.h"

#include "platform/core/ReadinessWaiter.h"
#include "platform/qt/DockWindow.h"
#include "platform/qt/ImageRenderer.h"
#include "platform/qt/MainQueue.h"
#include "platform/qt/SoundPlayer.h"
#include "platform/qt/Window.h"
#include "platform/x11/EwmhActivation.h"

#include <QApplication>
#include <QSessionManager>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <cerrno>
#include <csignal>
#include <map>
#include <sys/socket.h>
#include <unistd.h>

namespace {

Application* g_application = nullptr;
// The signal handler writes to [0] and the waiter reads from [1]; both are -1 while no pair is
// open.
int g_signalPipe[2] = {-1, -1};

void terminationSignalHandler(int signalNumber) {
    // write() may change errno, which the interrupted code may be about to read.
    const int saved = errno;
    const char byte = static_cast<char>(signalNumber);
    // Nothing else is safe here: the run loop picks the byte up.
    [[maybe_unused]] ssize_t written = ::write(g_signalPipe[0], &byte, 1);
    errno = saved;
}

} // namespace

Application::Application(int& argc, char** argv) {
    g_application = this;
    // A QApplication that already exists is used as it is and stays with its owner.
    if (!qApp) {
        SoundPlayer::prepareEnvironment();
        m_ownedApplication = std::make_unique<QApplication>(argc, argv);
    }
    QApplication::setQuitOnLastWindowClosed(false);
    // The menu commands the application object answers itself.
    addCommand(Selector("terminate:"), [this](Object* sender) { terminate(sender); });
    addCommand(Selector("hide:"), [this](Object* sender) { hide(sender); });
    // Connections to the Qt application end with this object.
    m_context = std::make_unique<QObject>();
    // The starting point against which activeStateChanged tells real changes from repeats.
    m_wasActive = isActive();

    QObject::connect(
        qApp, &QGuiApplication::applicationStateChanged, m_context.get(),
        [this](Qt::ApplicationState state) { activeStateChanged(state == Qt::ApplicationActive); });
    QObject::connect(
        qApp, &QGuiApplication::commitDataRequest, m_context.get(), [this](QSessionManager& manager) {
            // The desktop session ends: the same question as any other quit.
            if (!m_delegate)
                return;
            m_askedForThisQuit = true;
            // The delegate is asked first in the condition, so it gets its call even when the
            // session allows no interaction; only the cancelling depends on that.
            if (m_delegate->applicationShouldTerminate() == ApplicationDelegate::TerminateReply::Cancel &&
                manager.allowsInteraction())
                manager.cancel();
        });
    QObject::connect(qApp, &QCoreApplication::aboutToQuit, m_context.get(), [this] {
        // Quits that did not come through terminate() still save.
        if (m_delegate && !m_askedForThisQuit) {
            m_askedForThisQuit = true;
            // The reply is ignored, since the event loop is already ending and can't be kept
            // running from here.
            m_delegate->applicationShouldTerminate();
        }
    });
}

Application::~Application() {
    if (m_signalWaiter) {
        // The default handling returns before the descriptors close, so a late signal can't write
        // to a closed one. The waiter goes before them too, as it watches one of them.
        std::signal(SIGTERM, SIG_DFL);
        std::signal(SIGINT, SIG_DFL);
        m_signalWaiter.reset();
        ::close(g_signalPipe[0]);
        ::close(g_signalPipe[1]);
        g_signalPipe[0] = g_signalPipe[1] = -1;
    }
    if (g_application == this)
        g_application = nullptr;
}

Application* Application::shared() {
    return g_application;
}

void Application::installSignalPipe() {
    // The waiter doubles as the mark that the handlers are installed, so repeated calls do
    // nothing.
    if (m_signalWaiter)
        return;
    // Non-blocking matters at both ends: the handler can't hang on a full buffer, and the read
    // loop ends once the socket is drained. On failure the signals keep their current handling.
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, g_signalPipe) != 0)
        return;
    // Waited for off the main loop: a signal comes once in a session.
    m_signalWaiter =
        std::make_unique<ReadinessWaiter>(g_signalPipe[1], MainQueue::async, [this] { readSignalPipe(); });
    struct sigaction action {};
    action.sa_handler = terminationSignalHandler;
    sigemptyset(&action.sa_mask);
    // Lets system calls that a signal interrupts resume where the system supports it, instead of
    // failing with EINTR.
    action.sa_flags = SA_RESTART;
    // Installed last, when the pair and its reader are already there to take the byte.
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
}

void Application::readSignalPipe() {
    char bytes[16];
    bool received = false;
    // Drains everything, so several signals lead to one quit request: 20 waiting bytes take two
    // reads but call terminate() once. The byte values are not looked at, so both signals act
    // alike.
    while (::read(g_signalPipe[1], bytes, sizeof bytes) > 0)
        received = true;
    if (received)
        terminate(nullptr);
}

void Application::deliverTerminationSignalForTesting(int signalNumber) {
    installSignalPipe();
    terminationSignalHandler(signalNumber);
}

int Application::run() {
    installSignalPipe();
    // The zero timer runs the launch calls inside the event loop. A quit requested during launch
    // then works, whereas exit() before exec() would have no effect.
    QTimer::singleShot(0, m_context.get(), [this] {
        if (m_delegate) {
            m_delegate->applicationWillFinishLaunching();
            m_delegate->applicationDidFinishLaunching();
        }
    });
    return QApplication::exec();
}

void Application::terminate(Object*) {
    if (m_terminating)
        return;
    if (!m_delegate) {
        quitNow();
        return;
    }
    m_askedForThisQuit = true;
    switch (m_delegate->applicationShouldTerminate()) {
    case ApplicationDelegate::TerminateReply::Now:
        quitNow();
        break;
    case ApplicationDelegate::TerminateReply::Later:
        // The flag stays set while the answer is pending; replyToApplicationShouldTerminate later
        // quits or clears it.
        break;
    case ApplicationDelegate::TerminateReply::Cancel:
        // Cleared so that a later quit that bypasses terminate() asks the delegate again.
        m_askedForThisQuit = false;
        break;
    }
}

void Application::replyToApplicationShouldTerminate(bool shouldTerminate) {
    if (shouldTerminate)
        quitNow();
    else
        m_askedForThisQuit = false;
}

void Application::quitNow() {
    // Makes further terminate() calls return at once while the loop unwinds; exit() only tells the
    // loop to end, and run() then returns 0.
    m_terminating = true;
    QCoreApplication::exit(0);
}

bool Application::isActive() const {
    return QGuiApplication::applicationState() == Qt::ApplicationActive;
}

void Application::activeStateChanged(bool active) {
    // Qt has several states that are not active. Going from active to inactive to hidden arrives
    // here as false twice, and the delegate hears of it once.
    if (active == m_wasActive)
        return;
    m_wasActive = active;
    if (!m_delegate)
        return;
    if (active)
        m_delegate->applicationDidBecomeActive();
    else
        m_delegate->applicationDidResignActive();
}

namespace {

// A top-level window of ours that activation may pick: shown, taking input,
// not a menu or tooltip, and not the tray icon (which the tray host embeds).
bool isActivationCandidate(const QWidget* widget) {
    // The tray icon's widget class is private to Qt, so it can only be recognised by its class
    // name.
    return widget->isWindow() && widget->isVisible() &&
           !(widget->windowFlags() & Qt::WindowTransparentForInput) && widget->windowType() != Qt::Popup &&
           widget->windowType() != Qt::ToolTip && !widget->inherits("QSystemTrayIconSys");
}

} // namespace

// The first match wins: the highest window that takes key on activation, a modal dialog, a dock
// window, the frontmost managed window, Qt's active window, and finally the last candidate in Qt's
// list. Null when nothing qualifies.
QWidget* Application::activationTarget() const {
    Window* keyTaker = nullptr;
    for (Window* window : Window::allWindows()) {
        // The strict comparison keeps the earlier window on a tie: with levels 0, 3 and 3 the
        // second one is chosen.
        if (window->isVisible() && window->becomesKeyOnActivation() &&
            (!keyTaker || window->level() > keyTaker->level()))
            keyTaker = window;
    }
    if (keyTaker)
        return keyTaker;
    // A modal dialog holds the input of every other window.
    if (QWidget* modal = QApplication::activeModalWidget(); modal && isActivationCandidate(modal))
        return modal;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (qobject_cast<DockWindow*>(widget) && isActivationCandidate(widget))
            return widget;
    }
    // The front window of ours, in the window manager's stacking order. The
    // tray icon is never in it: the manager does not manage embedded windows.
    std::map<uint32_t, QWidget*> ours;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        // windowHandle() is tested before winId(), which would otherwise create a native window
        // for a widget that has none.
        if (isActivationCandidate(widget) && widget->windowHandle() &&
            !(widget->windowFlags() & Qt::X11BypassWindowManagerHint))
            ours.emplace(uint32_t(widget->winId()), widget);
    }
    const std::vector<uint32_t> order = EwmhActivation::stackingOrder();
    // Walked from the back, because the list runs from the bottom window to the top one.
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        if (auto found = ours.find(*it); found != ours.end())
            return found->second;
    }
    // No window manager's list to go by.
    if (QWidget* active = QApplication::activeWindow(); active && isActivationCandidate(active))
        return active;
    QWidget* last = nullptr;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (isActivationCandidate(widget) && !(widget->windowFlags() & Qt::X11BypassWindowManagerHint))
            last = widget;
    }
    return last;
}

// The argument has no effect, and without a target nothing happens.
void Application::activateIgnoringOtherApps(bool) {
    QWidget* target = activationTarget();
    if (!target)
        return;
    target->raise();
    // A window the window manager manages is activated through it; one it
    // leaves alone (and any window without a manager) takes the focus itself.
    const bool managed = !(target->windowFlags() & Qt::X11BypassWindowManagerHint);
    if (managed && target->windowHandle() && EwmhActivation::isAvailable())
        EwmhActivation::activate(uint32_t(target->winId()));
    else
        target->activateWindow();
}

void Application::hide(Object*) {
    for (Window* window : Window::allWindows())
        if (window->isVisible() && window->canHide())
            window->orderOut(this);
}

bool Application::doCommandBySelector(const Selector& selector) {
    return tryToPerform(selector, this);
}

bool Application::sendAction(const Selector& selector, Object* sender) {
    return tryToPerform(selector, sender);
}

std::vector<Window*> Application::windows() const {
    return Window::allWindows();
}

void Application::setApplicationIconImage(const Image& image) {
    m_iconImage = image;
    const QIcon icon = ImageRenderer::shared().icon(image);
    // A null icon leaves the current window icon in place, yet the callback still receives the
    // image.
    if (!icon.isNull())
        QApplication::setWindowIcon(icon);
    if (onApplicationIconChanged)
        onApplicationIconChanged(image);
}
