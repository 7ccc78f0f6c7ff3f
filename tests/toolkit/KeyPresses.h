#pragma once

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

// Shows the window and makes it the active one, so that its widgets can take the focus.
inline void showActive(QWidget& window) {
    window.show();
    QApplication::setActiveWindow(&window);
}

// Delivers a key press and release to a widget as the window system would.
inline void pressKey(QWidget* widget, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
                     const QString& text = {}) {
    QString typed = text;
    if (typed.isEmpty() && key >= Qt::Key_A && key <= Qt::Key_Z && !(modifiers & Qt::ControlModifier))
        typed = QChar('a' + (key - Qt::Key_A));
    QKeyEvent press(QEvent::KeyPress, key, modifiers, typed);
    QApplication::sendEvent(widget, &press);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers, typed);
    QApplication::sendEvent(widget, &release);
}
