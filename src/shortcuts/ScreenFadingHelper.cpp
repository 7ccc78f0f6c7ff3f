/*
 * Covers every screen with a borderless overlay, puts the break content into the first one, and
 * later undoes this. Both builds share the same order: note which application has the front, put
 * up the overlays, activate this application, and at the end remove the overlays before handing
 * the front back. The processor decides how the darkening is done, by animating the overlays'
 * opacity or by fading the displays. The overlay lists, the hosted view and the remembered
 * application carry the state from fade-in to fade-out.
 */
#include "shortcuts/ScreenFadingHelper.h"

#include "foundation/DebuggingOptions.h"
#include "foundation/NiblessViewController.h"
#include "foundation/SimulatedClock.h"
#include "platform/core/Log.h"
#include "platform/qt/Application.h"
#include "platform/qt/ColorConversion.h"
#include "platform/qt/DisplayFader.h"
#include "platform/qt/Screen.h"
#include "platform/qt/Window.h"
#include "platform/qt/WindowLevel.h"
#include "toolkit/LayoutConstraintMaker.h"
#include "toolkit/LayoutConstraintMakerWithRelation.h"
#include "toolkit/ViewConstraints.h"

#include <QEasingCurve>
#include <QGraphicsOpacityEffect>
#include <QPalette>
#include <QPropertyAnimation>
#include <QTimer>
#include <QVariantAnimation>

namespace {

double translated(double seconds) {
    return SimulatedClock::translateDurationForSystemClock(seconds);
}
} // namespace

ScreenFadingHelper& ScreenFadingHelper::sharedInstance() {
    // Lives for the rest of the run; its windows must not outlive the Qt application.
    static ScreenFadingHelper* helper = new ScreenFadingHelper;
    return *helper;
}

ScreenFadingHelper::ScreenFadingHelper()
    // Active by the user's doing: an activation this application made itself a
    // moment ago (the command that starts the break) leaves the front with the
    // application that had it.
    : isApplicationActive([] {
        return Application::shared() && Application::shared()->isActive() &&
               !RunningApplication::frontTakenByOwnActivation();
    })
    , activateThisApplication([] {
        if (Application::shared())
            Application::shared()->activateIgnoringOtherApps(true);
    })
    , frontmostApplication([] { return RunningApplication::frontmostApplication(); })
    , activateApplication([](const RunningApplication& application) { application.activate(); }) {}

ScreenFadingHelper::~ScreenFadingHelper() {
    // Goes before the members are destroyed, so that the hosted view has left its overlay by the
    // time the windows are deleted.
    removeOverlays();
    m_flashFullScreenWindows.clear();
}

void ScreenFadingHelper::removeOverlays() {
    for (auto& window : m_stayOnFullScreenWindows)
        window->orderOut(this);
    if (m_hostedView) {
        // Qt deletes child widgets with their parent, so the view is detached before the windows
        // are cleared below; otherwise the view controller would lose its view. The QPointer is
        // null if the view has already been deleted elsewhere, and then there is nothing to
        // detach.
        m_hostedView->hide();
        m_hostedView->setParent(nullptr);
    }
    m_stayOnFullScreenWindows.clear();
}

const std::vector<std::unique_ptr<Window>>& ScreenFadingHelper::stayOnFullScreenWindows() const {
    return m_stayOnFullScreenWindows;
}

const std::vector<std::unique_ptr<Window>>& ScreenFadingHelper::flashFullScreenWindows() const {
    return m_flashFullScreenWindows;
}

const std::optional<RunningApplication>& ScreenFadingHelper::tempPreviousApp() const {
    return m_tempPreviousApp;
}

// The overlay is returned without being ordered to the front, so the caller can set its opacity
// and content before it is seen.
std::unique_ptr<Window> ScreenFadingHelper::makeOverlay(const Screen& screen, bool blackBackground) const {
    auto overlay = std::make_unique<Window>(screen.frame(), Window::Style::Borderless);
    overlay->setFrame(screen.frame(), false);
    overlay->setCanJoinAllSpaces(true);
    // With the debugging flag set, the overlay keeps the level it was created with.
    if (!DebuggingOptions::sharedInstance().isDebugFlagSet(doNotGoToStatusItemModeKey))
        overlay->setLevel(WindowLevel::status);
    // Full screen on its own display: desktops put full-screen windows above
    // their panels and bars, which a window merely of the display's size stays below.
    overlay->setFullScreen(screen);
    overlay->setBackgroundColor(blackBackground ? Color::blackColor() : Color::clearColor());
    // A clear background needs a window that is not opaque; the visible colour then comes from
    // what the content view paints.
    if (!blackBackground)
        overlay->setOpaque(false);
    return overlay;
}

void ScreenFadingHelper::hostView(Window& overlay, QWidget* view) {
    if (!view)
        fatal("the break screen's view controller has no view");
    // The overlay that shows the content is the one that takes the keyboard.
    overlay.setBecomesKeyOnActivation(true);
    addView(overlay.contentView(), view, [](LayoutConstraintMaker& make) {
        make.container().pin(SmartLayoutDirectionsType::centerX).pin(SmartLayoutDirectionsType::centerY);
    });
    // Qt hides a widget when its parent changes, and removeOverlays hides the view too, so it has
    // to be shown again for each break.
    view->show();
}

void ScreenFadingHelper::animateOpacity(QWidget* view, double alpha, double seconds) {
    // The view gets an opacity effect for the animation; one it did not have
    // before is taken away again when the animation has finished.
    auto* existing = qobject_cast<QGraphicsOpacityEffect*>(view->graphicsEffect());
    // Remembered before an effect is installed, so that the end of the animation can tell a
    // borrowed effect from one added here.
    const bool hadEffect = view->graphicsEffect() != nullptr;
    QGraphicsOpacityEffect* effect = existing;
    if (!effect) {
        effect = new QGraphicsOpacityEffect(view);
        view->setGraphicsEffect(effect);
    }
    // Set at once, so the view is not painted at full opacity before the animation's first step.
    effect->setOpacity(0.0);
    // The animation is a child of the effect it drives, so it goes when the effect is deleted and
    // cannot write to a missing target.
    auto* animation = new QPropertyAnimation(effect, "opacity", effect);
    animation->setObjectName("opacity");
    animation->setStartValue(0.0);
    animation->setEndValue(alpha);
    animation->setLoopCount(1);
    // Qt counts in milliseconds: 5.0 seconds become 5000.
    animation->setDuration(int(seconds * 1000.0));
    animation->setEasingCurve(QEasingCurve::Linear);
    // The view is the connection's context, so the handler is dropped if the view is deleted
    // first. The comparison with `effect` leaves alone an effect that someone else has installed
    // in the meantime.
    QObject::connect(animation, &QPropertyAnimation::finished, view, [view, effect, hadEffect] {
        if (!hadEffect && view->graphicsEffect() == effect)
            view->setGraphicsEffect(nullptr);
    });
    animation->start(QAbstractAnimation::DeleteWhenStopped);
}

void ScreenFadingHelper::activateBreakScreen() {
    // Once the overlays are up, so that there is a window to take the focus;
    // also when this application was active already, so that the keys typed
    // go to the break screen and not to another window of this application.
    if (activateThisApplication)
        activateThisApplication();
}

// Has to run before the overlays appear and before this application is activated; afterwards the
// front application would be this one. When the user was already working here, nothing is
// remembered, and the fade-out then leaves the front as it is.
void ScreenFadingHelper::recordPreviousApplication() {
    if (isApplicationActive && isApplicationActive())
        m_tempPreviousApp.reset();
    else
        m_tempPreviousApp = frontmostApplication ? frontmostApplication() : std::nullopt;
}

#if defined(__aarch64__)

void ScreenFadingHelper::fadeAllScreensToBlack(NiblessViewController& viewController, const Color& color,
                                               double alpha) {
    recordPreviousApplication();
    bool first = true;
    for (const Screen& screen : Screen::screens()) {
        std::unique_ptr<Window> overlay = makeOverlay(screen, false);
        overlay->setAlphaValue(alpha);
        QWidget* content = overlay->contentView();
        // Qt fills the content with the palette's Window colour only when auto-fill is on, so this
        // and the palette are both needed for the colour to show.
        content->setAutoFillBackground(true);
        QPalette palette = content->palette();
        palette.setColor(QPalette::Window, toQColor(color));
        content->setPalette(palette);
        // A widget can have only one parent, so just the first screen shows the content; the
        // others get a plain overlay.
        if (first) {
            QWidget* view = viewController.view();
            hostView(*overlay, view);
            m_hostedView = view;
            animateOpacity(view, alpha, translated(hostedViewFadeSeconds));
        }
        // The overlay's content fades in by the window's opacity.
        Window* window = overlay.get();
        // The window owns its animation and is also the context of the connection below, so the
        // raw pointer is not used after the overlay is gone. The pointer is taken before `overlay`
        // is moved into the list, which leaves the Window object itself in place.
        auto* fade = new QVariantAnimation(window);
        fade->setStartValue(0.0);
        fade->setEndValue(alpha);
        fade->setDuration(int(translated(armOverlayFadeSeconds) * 1000.0));
        fade->setEasingCurve(QEasingCurve::Linear);
        QObject::connect(fade, &QVariantAnimation::valueChanged, window,
                         [window](const QVariant& value) { window->setAlphaValue(value.toDouble()); });
        // The overlay must be fully transparent before it is ordered to the front; otherwise it
        // would show at `alpha` until the first animation step.
        window->setAlphaValue(0.0);
        fade->start(QAbstractAnimation::DeleteWhenStopped);
        overlay->orderFrontRegardless();
        m_stayOnFullScreenWindows.push_back(std::move(overlay));
        first = false;
    }
    activateBreakScreen();
}

void ScreenFadingHelper::quickFadeAllScreens(const Color& color, float, double duration) {
    // The clean-up is scheduled first but runs from the event loop, so it finds the windows made
    // below even when the duration is 0.
    QTimer::singleShot(int(duration * 1000.0), [this] {
        for (auto& window : m_flashFullScreenWindows)
            window->orderOut(this);
        m_flashFullScreenWindows.clear();
        if (m_tempPreviousApp) {
            activateApplication(*m_tempPreviousApp);
            m_tempPreviousApp.reset();
        }
    });
    // Read before the overlays go up, since the check at the end needs the state from before the
    // flash.
    const bool wasActive = isApplicationActive && isApplicationActive();
    recordPreviousApplication();
    for (const Screen& screen : Screen::screens()) {
        std::unique_ptr<Window> overlay = makeOverlay(screen, false);
        QWidget* content = overlay->contentView();
        content->setAutoFillBackground(true);
        QPalette palette = content->palette();
        palette.setColor(QPalette::Window, toQColor(color));
        content->setPalette(palette);
        Window* window = overlay.get();
        auto* flash = new QVariantAnimation(window);
        flash->setKeyValueAt(0.0, 0.0);
        // The opacity climbs to full at the midpoint and falls back to 0, so the flash starts and
        // ends invisible.
        flash->setKeyValueAt(0.5, 1.0);
        flash->setKeyValueAt(1.0, 0.0);
        // Half the duration is translated and then doubled while being turned into milliseconds:
        // if translation leaves it unchanged, 2 seconds give 1.0 * 2000 = 2000.
        flash->setDuration(int(translated(duration * 0.5) * 2000.0));
        flash->setEasingCurve(QEasingCurve::Linear);
        QObject::connect(flash, &QVariantAnimation::valueChanged, window,
                         [window](const QVariant& value) { window->setAlphaValue(value.toDouble()); });
        window->setAlphaValue(0.0);
        flash->start(QAbstractAnimation::DeleteWhenStopped);
        overlay->orderFrontRegardless();
        m_flashFullScreenWindows.push_back(std::move(overlay));
    }
    if (!wasActive && activateThisApplication)
        activateThisApplication();
}

void ScreenFadingHelper::fadeAllScreensBackToNormal() {
    debugPrint("remove all windows anyway");
    removeOverlays();
    // The remembered application is cleared after use, so a second call without a new fade-in
    // activates nothing.
    if (m_tempPreviousApp) {
        activateApplication(*m_tempPreviousApp);
        m_tempPreviousApp.reset();
    }
}

#else

// Here the displays do the darkening: the overlays appear at `alpha` straight away, without an
// animation, and only the hosted view fades in.
void ScreenFadingHelper::fadeAllScreensToBlack(NiblessViewController& viewController, const Color&,
                                               double alpha) {
    const float fadeTime = float(translated(1.0));
    // The reservation lasts twice as long as the fade: an untranslated fade of 1 second reserves
    // 2.
    const float reservationTime = fadeTime + fadeTime;
    const Color black = Color::blackColor();
    DisplayFader& fader = DisplayFader::shared();
    // Without a reservation the displays are not faded, but the break still gets
    // its break screen: a break without one could not be seen at all.
    if (const auto token = fader.acquireReservation(reservationTime))
        fader.fade(*token, fadeTime, 0.0, 1.0, black, false);
    else
        logMessage("Error acquiring fade reservation");

    // Comes ahead of the overlays and the activation, while the front still belongs to whoever had
    // it.
    recordPreviousApplication();

    bool first = true;
    for (const Screen& screen : Screen::screens()) {
        std::unique_ptr<Window> overlay = makeOverlay(screen, true);
        overlay->setAlphaValue(alpha);
        if (first) {
            QWidget* view = viewController.view();
            hostView(*overlay, view);
            // Kept so that removeOverlays can take the view out again before its overlay is
            // deleted.
            m_hostedView = view;
            animateOpacity(view, alpha, translated(hostedViewFadeSeconds));
        }
        overlay->orderFrontRegardless();
        m_stayOnFullScreenWindows.push_back(std::move(overlay));
        first = false;
    }
    activateBreakScreen();
}

void ScreenFadingHelper::quickFadeAllScreens(const Color& color, float blendFraction, double duration) {
    const float half = float(translated(duration * 0.5));
    DisplayFader& fader = DisplayFader::shared();
    // One reservation has to cover both halves: for an untranslated duration of 2 seconds, each
    // half takes 1 and the reservation 2.
    const auto token = fader.acquireReservation(half + half);
    if (!token) {
        logMessage("Error acquiring fade reservation");
        // Without a reservation there is no flash at all, as this build makes no overlay windows
        // for it.
        return;
    }
    fader.fade(*token, half, 0.0, blendFraction, color, true);
    // Starts from the value the first half ended at, so the brightness does not jump in the
    // middle.
    fader.fade(*token, half, blendFraction, 0.0, color, false);
}

void ScreenFadingHelper::fadeAllScreensBackToNormal() {
    const float fadeTime = float(translated(0.5));
    const float reservationTime = fadeTime + fadeTime;
    DisplayFader& fader = DisplayFader::shared();
    if (const auto token = fader.acquireReservation(reservationTime))
        fader.fade(*token, fadeTime, 1.0, 0.0, Color::blackColor(), false);
    else
        logMessage("Error acquiring fade reservation");

    debugPrint("remove all windows anyway");
    // Done whether or not the displays could be reserved, so a failed fade does not leave the
    // overlays covering the screens. They go before the other application is activated.
    removeOverlays();
    if (m_tempPreviousApp) {
        activateApplication(*m_tempPreviousApp);
        m_tempPreviousApp.reset();
    }
}

#endif
