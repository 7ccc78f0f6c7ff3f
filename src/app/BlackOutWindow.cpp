/*
 * Sets up a borderless black window that lets mouse events through, then creates its policy and
 * ties the two together.
 */
#include "app/BlackOutWindow.h"

#include "app/BlackOutWindowPolicy.h"
#include "platform/qt/WindowLevel.h"

BlackOutWindow::BlackOutWindow(const Rect& contentRect)
    : Window(contentRect, Style::Borderless) {
    setWindowTitle(QStringLiteral("Black-out"));
    setLevel(WindowLevel::normal);
    // Fully transparent at first: the black appears only once the alpha is raised.
    setAlphaValue(0);
    setMovableByWindowBackground(false);
    setHasShadow(false);
    setHidesOnDeactivate(false);
    setIgnoresMouseEvents(true);
    setBackgroundColor(Color::blackColor());
    // The window manager owns the policy; it stays registered for the run.
    m_windowPolicy = WindowPolicy::create<BlackOutWindowPolicy>();
    // The policy needs its window before it is told to show it.
    m_windowPolicy->setWindow(this);
    m_windowPolicy->show();
}
