/*
 * Fades the displays by a clock: two timers call update, which either ends an expired reservation
 * or works out the blend for the time elapsed. Each blend passes through applyBlend, which hands
 * it to the gamma ramps or to the overlay windows. A caller first takes a token from
 * acquireReservation and passes it to fade. Expiry, release and restoreDisplays all end in lapse,
 * which stops the timers and sets the blend back to 0.
 */
#include "platform/qt/DisplayFader.h"

#include "platform/qt/Screen.h"
#include "platform/qt/Window.h"
#include "platform/qt/WindowLevel.h"
#include "platform/x11/DisplayGamma.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <csignal>

namespace {

constexpr int kStepMilliseconds = 16;

// Indexed by signal number and filled as the handlers are installed, so that the handler can put
// the earlier action back.
struct sigaction g_previousHandlers[NSIG];

void fatalSignalHandler(int signalNumber) {
    DisplayGamma::restoreFromSignalHandler();
    // Hand the signal on to whoever handled it before (or the default), so the
    // crash is reported and the process ends as it would have.
    sigaction(signalNumber, &g_previousHandlers[signalNumber], nullptr);
    // The signal is blocked while its own handler runs, so the raised one waits until this
    // function returns and then meets the action put back above.
    raise(signalNumber);
}

} // namespace

DisplayFader& DisplayFader::shared() {
    // Never destroyed: it would outlive the Qt application at exit. The displays
    // are restored when the application quits.
    static DisplayFader* fader = new DisplayFader;
    return *fader;
}

DisplayFader::DisplayFader()
    : now([] {
        static QElapsedTimer clock;
        if (!clock.isValid())
            clock.start();
        return double(clock.nsecsElapsed()) / 1e9;
    })
    , m_fadeTimer(std::make_unique<QTimer>())
    , m_lapseTimer(std::make_unique<QTimer>()) {
    m_fadeTimer->setInterval(kStepMilliseconds);
    m_fadeTimer->setTimerType(Qt::PreciseTimer);
    connect(m_fadeTimer.get(), &QTimer::timeout, this, &DisplayFader::update);
    m_lapseTimer->setSingleShot(true);
    m_lapseTimer->setTimerType(Qt::PreciseTimer);
    connect(m_lapseTimer.get(), &QTimer::timeout, this, &DisplayFader::update);
    if (QCoreApplication::instance())
        connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, this,
                &DisplayFader::restoreDisplays);
}

DisplayFader::~DisplayFader() {
    restoreDisplays();
}

DisplayFader::Method DisplayFader::method() {
    if (!m_gammaAllowed)
        return Method::Overlay;
    // The display is asked once and the answer kept; m_gammaAllowed can still overrule it.
    if (!m_gammaAvailable)
        m_gammaAvailable = DisplayGamma::shared().isAvailable();
    return *m_gammaAvailable ? Method::Gamma : Method::Overlay;
}

void DisplayFader::setGammaAllowed(bool allowed) {
    // Must come before the flag changes: afterwards method() would answer Overlay and the ramps
    // would stay blended.
    if (!allowed && method() == Method::Gamma)
        DisplayGamma::shared().restoreOriginal();
    m_gammaAllowed = allowed;
}

std::optional<DisplayFader::Token> DisplayFader::acquireReservation(double seconds) {
    // Ends a reservation whose time is up but whose timer has not fired yet, so that it does not
    // block this one.
    update();
    if (m_token != 0)
        return std::nullopt;
    m_token = ++m_lastToken;
    // 0 stands for no reservation, so it is skipped when the 32-bit counter wraps: 4294967295 is
    // followed by 1.
    if (m_token == 0)
        m_token = ++m_lastToken;
    m_reservedUntil = now() + std::max(0.0, seconds);
    // Rounded up, because a timeout before m_reservedUntil would find the reservation still valid,
    // and a single-shot timer does not fire again. 0.0105 s gives 11 ms.
    m_lapseTimer->start(std::max(0, int(std::ceil(std::max(0.0, seconds) * 1000.0))));
    return m_token;
}

bool DisplayFader::releaseReservation(Token token) {
    // A token kept from a lapsed reservation no longer matches, so a late release cannot end
    // another holder's.
    if (token == 0 || token != m_token)
        return false;
    lapse();
    return true;
}

bool DisplayFader::fade(Token token, double duration, double startBlend, double endBlend, const Color& color,
                        bool synchronous) {
    update();
    if (token == 0 || token != m_token)
        return false;
    m_color = color;
    m_fadeFrom = std::clamp(startBlend, 0.0, 1.0);
    m_fadeTo = std::clamp(endBlend, 0.0, 1.0);
    m_fadeStart = now();
    m_fadeDuration = std::max(0.0, duration);
    m_fading = true;
    applyBlend(m_fadeFrom);
    m_fadeTimer->start();
    // Completes a fade of zero duration at once, without waiting for the first timer step.
    update();
    if (synchronous) {
        // The fade timer's steps wake the loop. It also ends when the reservation lapses or passes
        // to another token, in which case the fade did not reach its end blend.
        QEventLoop loop;
        while (m_fading && m_token == token)
            loop.processEvents(QEventLoop::ExcludeUserInputEvents | QEventLoop::WaitForMoreEvents);
    }
    return true;
}

void DisplayFader::update() {
    const double t = now();
    // Expiry is checked before the fade step, so a fade of 8 s under a reservation of 5 s is cut
    // off at 5 s and the displays return to blend 0.
    if (m_token != 0 && t >= m_reservedUntil) {
        lapse();
        return;
    }
    if (!m_fading)
        return;
    const double progress =
        m_fadeDuration <= 0 ? 1.0 : std::clamp((t - m_fadeStart) / m_fadeDuration, 0.0, 1.0);
    // Fading from 1 to 0.2 over 2 s, progress after 0.5 s is 0.25 and the blend 0.8.
    applyBlend(m_fadeFrom + (m_fadeTo - m_fadeFrom) * progress);
    if (progress >= 1.0) {
        m_fading = false;
        m_fadeTimer->stop();
    }
}

void DisplayFader::lapse() {
    m_token = 0;
    m_lapseTimer->stop();
    m_fading = false;
    m_fadeTimer->stop();
    applyBlend(0.0);
}

// Undoes both methods, since applyBlend touches only the current one and setGammaAllowed can
// change the choice in between.
void DisplayFader::restoreDisplays() {
    lapse();
    if (m_gammaAvailable && *m_gammaAvailable)
        DisplayGamma::shared().restoreOriginal();
    removeOverlays();
}

void DisplayFader::applyBlend(double blend) {
    m_blend = blend;
    if (method() == Method::Gamma) {
        installFatalSignalHandlers();
        DisplayGamma::shared().setBlend(blend, m_color.red, m_color.green, m_color.blue);
        return;
    }
    if (blend <= 0.0)
        removeOverlays();
    else
        showOverlays(blend);
}

void DisplayFader::showOverlays(double blend) {
    const std::vector<Screen> screens = Screen::screens();
    // The windows are made at the first step and reused by later ones; a change in the number of
    // displays makes them anew.
    if (m_overlays.size() != screens.size()) {
        removeOverlays();
        for (const Screen& screen : screens) {
            auto overlay = std::make_unique<Window>(screen.frame(), Window::Style::Borderless);
            overlay->setLevel(WindowLevel::screenSaver);
            overlay->setIgnoresMouseEvents(true);
            overlay->setHasShadow(false);
            overlay->setCanJoinAllSpaces(true);
            // A fade of the displays, not a window of the application: hiding
            // the application leaves it.
            overlay->setCanHide(false);
            overlay->setFrame(screen.frame(), false);
            // Where no window bypasses the window manager (Wayland), only the
            // full-screen state puts the overlay above the desktop's bars.
            if (!Window::platformBypassesWindowManager())
                overlay->setFullScreen(screen);
            m_overlays.push_back(std::move(overlay));
        }
    }
    for (auto& overlay : m_overlays) {
        // The colour is made opaque because the blend is already the window's opacity; its own
        // alpha would weaken the fade a second time.
        overlay->setBackgroundColor(m_color.withAlpha(1.0));
        overlay->setAlphaValue(blend);
        // Kept above windows that were ordered in after the fade began (the
        // break screen's overlays).
        overlay->orderFrontRegardless();
    }
}

void DisplayFader::removeOverlays() {
    for (auto& overlay : m_overlays)
        overlay->orderOut(nullptr);
    m_overlays.clear();
}

void DisplayFader::installFatalSignalHandlers() {
    static bool installed = false;
    if (installed)
        return;
    // Installing twice would store fatalSignalHandler as its own predecessor, and the signal would
    // then be handed back to it.
    installed = true;
    for (int signalNumber : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT}) {
        struct sigaction action {};
        action.sa_handler = fatalSignalHandler;
        sigemptyset(&action.sa_mask);
        action.sa_flags = SA_RESETHAND;
        sigaction(signalNumber, &action, &g_previousHandlers[signalNumber]);
    }
}
