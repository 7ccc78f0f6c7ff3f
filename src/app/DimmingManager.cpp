/*
 * Fades a black window over each screen up to a given opacity and, when that animation finishes,
 * back to transparent. m_windowArray holds the windows of the current black-out; they stay there
 * after fading back, until the next black-out replaces them. Separately, blackOutOtherWindows
 * keeps one translucent cover that is placed behind the frontmost window.
 */
#include "app/DimmingManager.h"

#include "app/BlackOutWindow.h"
#include "app/WindowManager.h"
#include "engine/PsLog.h"
#include "platform/qt/Screen.h"
#include "platform/qt/WindowLevel.h"

#include <QEasingCurve>
#include <QPointer>
#include <QVariantAnimation>

namespace {

// Animates a window's opacity; the animation deletes itself when done.
QVariantAnimation* animateAlpha(Window* window, double to, double seconds, QEasingCurve::Type easing) {
    // Parented to the window, so deleting the window also ends its animation.
    auto* animation = new QVariantAnimation(window);
    animation->setStartValue(window->alphaValue());
    animation->setEndValue(to);
    // Qt counts in milliseconds: 2.0 seconds becomes 2000.
    animation->setDuration(int(seconds * 1000));
    animation->setEasingCurve(easing);
    QPointer<Window> target(window);
    QObject::connect(animation, &QVariantAnimation::valueChanged, window, [target](const QVariant& value) {
        if (target)
            target->setAlphaValue(value.toDouble());
    });
    // The animation deletes itself on stopping, so callers must not keep the returned pointer
    // beyond that.
    animation->start(QAbstractAnimation::DeleteWhenStopped);
    return animation;
}

} // namespace

DimmingManager& DimmingManager::sharedManager() {
    // Allocated once and never deleted, so callbacks that capture the manager can't outlive it.
    static DimmingManager* manager = new DimmingManager;
    return *manager;
}

void DimmingManager::startBlackOutWithDuration(int seconds, float alpha) {
    ps_log("startBlackOut: %ds alpha: %f", seconds, double(alpha));
    // The new black-out replaces the windows of the last one.
    for (BlackOutWindow* old : m_windowArray)
        old->deleteLater();
    m_windowArray.clear();
    const Screen main = Screen::mainScreen();
    for (const Screen& screen : Screen::screens()) {
        Rect frame = screen.frame();
        // The main screen's window is 20 units less high than the screen: a height of 1080 gives
        // 1060.
        if (screen == main)
            frame.height -= 20;
        auto* window = new BlackOutWindow(frame);
        // The animation takes its start value from the window's current opacity, so this must be
        // set before animateAlpha is called.
        window->setAlphaValue(0);
        window->setFrame(frame, true);
        window->setBackgroundColor(Color::blackColor());
        auto* animation = animateAlpha(window, alpha, seconds, QEasingCurve::InQuad);
        QObject::connect(animation, &QVariantAnimation::finished, [this] { animationDidStop(); });
        m_windowArray.push_back(window);
    }
}

void DimmingManager::animationDidStop() {
    reverseBlackOut();
}

void DimmingManager::reverseBlackOut() {
    ps_log("reverseBlackOut");
    // Each window starts from the opacity it has now, so there is no jump, and takes two seconds
    // to clear whatever the black-out's own duration was.
    for (BlackOutWindow* window : m_windowArray)
        animateAlpha(window, 0.0, 2.0, QEasingCurve::OutQuad);
}

void DimmingManager::blackOutOtherWindows() {
    // Built on first use with the main screen's frame at that moment, then reused; later calls
    // only put it back in its place in the window order.
    if (!m_otherWindowsCover) {
        m_otherWindowsCover = new Window(Screen::mainScreen().frame(), Window::Style::Borderless);
        m_otherWindowsCover->setLevel(WindowLevel::normal);
        m_otherWindowsCover->setAlphaValue(0.8);
        m_otherWindowsCover->setMovableByWindowBackground(false);
        m_otherWindowsCover->setHasShadow(false);
        m_otherWindowsCover->setHidesOnDeactivate(false);
        // Clicks fall through to the windows that the cover dims.
        m_otherWindowsCover->setIgnoresMouseEvents(true);
        m_otherWindowsCover->setBackgroundColor(Color{0.5, 0, 0.5, 1});
    }
    WindowManager::sharedInstance().orderInFrontOfAllExceptTheFrontMostOne(m_otherWindowsCover);
}
