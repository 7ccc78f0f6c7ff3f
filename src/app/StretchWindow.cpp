/*
 * Holds the break content in a titled window that can be dragged by its background, and reports
 * when it leaves the screen. Escape hides the window rather than destroying it, so it can be shown
 * again.
 */
#include "app/StretchWindow.h"

#include "platform/qt/WindowLevel.h"
#include "shortcuts/BreakScreenManager.h"

#include <QKeyEvent>

StretchWindow::StretchWindow(const Rect& contentRect)
    : Window(contentRect, Style::Titled) {
    setWindowTitle(QStringLiteral("Break Content"));
    // Drawn as on the break screen, with or without a compositor.
    setBackgroundColor(BreakScreenManager::breakScreenColor());
    setOpaque(false);
    setLevel(WindowLevel::status);
    setMovableByWindowBackground(true);
}

void StretchWindow::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        orderOut(this);
        return;
    }
    Window::keyPressEvent(event);
}

void StretchWindow::hideEvent(QHideEvent* event) {
    Window::hideEvent(event);
    // Runs after the base class has handled the hide. StretchWindowController uses it to hand back
    // lent content.
    if (onHidden)
        onHidden();
}
