#include "app/StretchWindow.h"

#include "platform/qt/WindowLevel.h"

StretchWindow::StretchWindow(const Rect& contentRect)
    : Window(contentRect, Style::Borderless) {
    setWindowTitle(QStringLiteral("Break"));
    setBackgroundColor(Color::clearColor());
    setOpaque(false);
    setLevel(WindowLevel::status);
    setMovableByWindowBackground(true);
}
