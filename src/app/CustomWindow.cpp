/*
 * Each public fade or mode call sets m_currentTargetAlpha and restarts one repeating timer, whose
 * onTimer moves the opacity step by step and stops the timer on arrival. A second timer does
 * nothing but delay a call of fadeOut. setUp has to run before the window is used, since it reads
 * the opacity key and registers the observer that the destructor removes. A non-null m_timer means
 * that a fade is under way.
 */
#include "app/CustomWindow.h"

#include "app/AppTimers.h"
#include "platform/core/Defaults.h"
#include "platform/core/TimerScheduler.h"
#include "platform/qt/WindowLevel.h"

namespace {

// With an opacity step of 0.025, a fade from 0 to 0.5 takes 20 ticks, nominally one second.
constexpr double fadeStepInterval = 0.05;
constexpr double timerTolerance = 0.5;

} // namespace

CustomWindow::CustomWindow(const Rect& contentRect, Defaults* defaults, TimerScheduler* scheduler)
    : Window(contentRect, Style::Borderless)
    , m_defaults(defaults)
    , m_scheduler(scheduler ? scheduler : &AppTimers::scheduler()) {}

CustomWindow::~CustomWindow() {
    if (m_observing)
        defaults().removeObserver(m_alphaObserver);
}

// Kept out of the constructor because getAlphaPropertyKeyName is virtual: called during base
// construction, it would give the base class's key instead of the subclass's.
void CustomWindow::setUp() {
    setBackgroundColor(Color{0, 0, 0, 0});
    setLevel(WindowLevel::status);
    setIgnoresMouseEvents(true);
    setOpaque(false);
    setCanHide(false);
    m_transparencyDelta = 0.025f;
    m_currentMaxAlpha = m_currentTargetAlpha = alphaForKey(getAlphaPropertyKeyName());
    setAlphaValue(m_currentMaxAlpha);
    m_alphaObserver = defaults().observe(getAlphaPropertyKeyName(), [this] { alphaSettingChanged(); });
    m_observing = true;
    setCanJoinAllSpaces(true);
}

Defaults& CustomWindow::defaults() const {
    return m_defaults ? *m_defaults : Defaults::standard();
}

float CustomWindow::alphaForKey(const std::string& key) const {
    return static_cast<float>(defaults().real(key));
}

void CustomWindow::fadeIn() {
    m_currentTargetAlpha = m_currentMaxAlpha;
    startTimer();
}

void CustomWindow::fadeOut() {
    m_currentTargetAlpha = 0;
    startTimer();
}

void CustomWindow::fadeInFromNothing() {
    // Made transparent before it is ordered front, so the window doesn't flash at its old opacity.
    setAlphaValue(0);
    m_currentTargetAlpha = alphaForKey(getAlphaPropertyKeyName());
    orderFront(this);
    startTimer();
}

void CustomWindow::fadeOutAfter(double seconds) {
    // The delay runs from this call, not from the end of the fade-in started here.
    m_currentTargetAlpha = m_currentMaxAlpha;
    startTimer();
    startFadeOutTimer(seconds);
}

void CustomWindow::becomeADraggableWindow() {
    setIgnoresMouseEvents(false);
    setMovableByWindowBackground(true);
    m_currentMaxAlpha = m_currentTargetAlpha = alphaForKey(getAlphaPropertyKeyName());
    startTimer();
}

void CustomWindow::becomeAnIntangibleWindow() {
    setIgnoresMouseEvents(true);
    setMovableByWindowBackground(false);
    m_currentMaxAlpha = m_currentTargetAlpha = alphaForKey(getAlphaPropertyInBackgroundKeyName());
    startTimer();
}

// Drops a running fade timer first, so at most one steps the opacity and a new target takes over
// from the current value.
void CustomWindow::startTimer() {
    invalidateMainTimer();
    m_timer = m_scheduler->scheduleRepeating(fadeStepInterval, timerTolerance, RunLoopMode::Default,
                                             [this] { onTimer(); });
}

void CustomWindow::startFadeOutTimer(double seconds) {
    invalidateFadeOutTimer();
    m_fadeOutTimer = m_scheduler->scheduleRepeating(seconds, timerTolerance, RunLoopMode::Default,
                                                    [this] { onFadeOutTimer(); });
}

void CustomWindow::invalidateMainTimer() {
    if (!m_timer)
        return;
    // The handle may be the one whose action is running: keep it alive until
    // the next invalidation.
    m_timer->invalidate();
    m_retiredTimer = std::move(m_timer);
}

void CustomWindow::invalidateFadeOutTimer() {
    if (!m_fadeOutTimer)
        return;
    m_fadeOutTimer->invalidate();
    // onFadeOutTimer gets here from this handle's own action, so the handle is parked rather than
    // destroyed.
    m_retiredFadeOutTimer = std::move(m_fadeOutTimer);
}

void CustomWindow::onTimer() {
    const auto alpha = static_cast<float>(alphaValue());
    const float target = m_currentTargetAlpha;
    if (alpha == 0 && target > 0)
        orderFront(this);
    // Steps of 0.025 do not add up exactly in single precision; a remainder
    // far below one opacity level counts as arrived, so a fade from 0.8 takes
    // its 32 steps rather than a 33rd invisible one.
    constexpr float arrived = 1e-4f;
    // The step is clamped to the target: from 0.01 towards 0 it would reach -0.015, so next
    // becomes 0. An opacity already at its target takes the else branch, is clamped at once and
    // ends the timer on this tick.
    float next;
    if (alpha > target) {
        next = alpha - m_transparencyDelta;
        if (target > next - arrived)
            next = target;
    } else {
        next = alpha + m_transparencyDelta;
        if (next + arrived > target)
            next = target;
    }
    setAlphaValue(next);
    if (next == target) {
        invalidateMainTimer();
        if (next == 0)
            orderOut(this);
    }
}

void CustomWindow::onFadeOutTimer() {
    // The timer repeats, so it must be stopped here or it would start another fade-out after each
    // further interval.
    invalidateFadeOutTimer();
    fadeOut();
}

void CustomWindow::alphaSettingChanged() {
    // A running fade keeps its own target, and a hidden window isn't touched.
    if (!isVisible() || m_timer)
        return;
    m_currentTargetAlpha = m_currentMaxAlpha = alphaForKey(getAlphaPropertyKeyName());
    setAlphaValue(m_currentTargetAlpha);
}
