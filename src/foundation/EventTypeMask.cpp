/*
 * Turns a Qt event into the number that EventTypeMask uses as a bit position. The event's type is
 * examined first, then the key or the mouse button where the type alone does not decide.
 */
#include "foundation/EventTypeMask.h"

#include <QKeyEvent>
#include <QMouseEvent>

namespace {

bool isModifierKey(int key) {
    switch (key) {
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Meta:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_CapsLock:
    case Qt::Key_Super_L:
    case Qt::Key_Super_R:
    case Qt::Key_Hyper_L:
    case Qt::Key_Hyper_R:
        return true;
    default:
        return false;
    }
}

} // namespace

int EventTypeMask::typeOf(const QEvent* event) {
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease: {
        const auto* key = static_cast<const QKeyEvent*>(event);
        // Tested before telling press from release, so Shift going down and Shift coming up both
        // give flagsChanged.
        if (isModifierKey(key->key()))
            return flagsChanged;
        return event->type() == QEvent::KeyPress ? keyDown : keyUp;
    }
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease: {
        const bool press = event->type() == QEvent::MouseButtonPress;
        switch (static_cast<const QMouseEvent*>(event)->button()) {
        case Qt::LeftButton:
            return press ? leftMouseDown : leftMouseUp;
        case Qt::RightButton:
            return press ? rightMouseDown : rightMouseUp;
        default:
            // Buttons other than left and right, such as the middle one, share this pair.
            return press ? otherMouseDown : otherMouseUp;
        }
    }
    case QEvent::MouseMove:
        return mouseMoved;
    case QEvent::Wheel:
        return scrollWheel;
    default:
        // No Type has the value 0, so callers can tell this answer from a real kind.
        return 0;
    }
}
