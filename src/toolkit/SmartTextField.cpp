/*
 * Routes a text field's keys, edits and loss of focus to closures set by its owner. Tab is caught
 * in event() and the other keys in keyPressEvent(); both ask textDidEndEditing() when a key may
 * end the edit, and a false answer consumes the key. Losing focus ends an edit too, so event()
 * raises a flag while Tab moves the focus, and focusOutEvent() then does not report the same
 * ending again.
 */
#include "toolkit/SmartTextField.h"

#include "toolkit/TextFieldSizes.h"

#include "platform/core/Log.h"
#include "platform/layout/LayoutView.h"
#include "platform/qt/ColorConversion.h"

#include <QKeyEvent>
#include <QPainter>

SmartTextField::SmartTextField(QWidget* parent)
    : TextField(parent) {
    setGeometry(0, 0, 0, 0);
    LayoutView::of(this)->setTranslatesAutoresizingMaskIntoConstraints(false);
    LayoutView::of(this)->intrinsicContentSizeProvider = [this] { return intrinsicContentSize(); };
    // Its own delegate: the user's edits come back to the field.
    connect(this, &QLineEdit::textEdited, this, [this] { controlTextDidChange(); });
    setUsesSingleLineMode(true);
    setSelectable(true);
    setBordered(true);
    setBezeled(false);
}

void SmartTextField::initWithCoder() {
    fatal("");
}

void SmartTextField::controlTextDidChange() {
    // The return action runs first, and the text is read after it, so textChangedAction receives
    // whatever that action left in the field.
    if (callsReturnKeyFunctionOnTextHasChanged && returnKeyActionFunction)
        returnKeyActionFunction();
    if (textChangedAction)
        textChangedAction(stringValue());
}

bool SmartTextField::textDidEndEditing(TextMovement movement) {
    switch (movement) {
    case TextMovement::returnKey:
        if (returnKeyActionFunction) {
            // Returning here skips the check at the end, so one press of Return cannot run the
            // action twice.
            returnKeyActionFunction();
            return false;
        }
        break;
    case TextMovement::tab:
        if (tabBehaviour && tabBehaviour())
            return false;
        break;
    case TextMovement::backtab:
        if (backTabBehaviour && backTabBehaviour())
            return false;
        break;
    case TextMovement::other:
        break;
    }
    // Reached by a plain loss of focus and by a Tab or Backtab that no behaviour handled.
    if (callsReturnKeyFunctionOnResigningFirstResponder && returnKeyActionFunction)
        returnKeyActionFunction();
    return true;
}

bool SmartTextField::doCommand(const Selector& command) {
    // Without a closure the answer is false, and the key goes on to the base class.
    if (command.name() == "moveUp:")
        return upArrowBehaviour && upArrowBehaviour();
    if (command.name() == "moveDown:")
        return downArrowBehaviour && downArrowBehaviour();
    return false;
}

bool SmartTextField::performKeyEquivalent(const QKeyEvent& event) {
    // Only Control is tested, so Control with Shift and V also pastes.
    if (!(event.modifiers() & Qt::ControlModifier))
        return false;
    // Being edited: the field has the keyboard focus.
    if (!hasFocus())
        return false;
    switch (event.key()) {
    case Qt::Key_V:
        paste();
        return true;
    case Qt::Key_C:
        copy();
        return true;
    case Qt::Key_X:
        cut();
        return true;
    case Qt::Key_A:
        selectAll();
        return true;
    default:
        return false;
    }
}

bool SmartTextField::event(QEvent* event) {
    // Tab and Backtab reach the widget here, before focus moves on.
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // Shift with Tab can arrive as Key_Backtab or as Key_Tab with the Shift modifier; both
        // count as backward.
        const bool backtab = key->key() == Qt::Key_Backtab ||
                             (key->key() == Qt::Key_Tab && (key->modifiers() & Qt::ShiftModifier));
        if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) {
            // Accepting the event here, without calling the base class, keeps the focus in the
            // field.
            if (!textDidEndEditing(backtab ? TextMovement::backtab : TextMovement::tab)) {
                event->accept();
                return true;
            }
            // The base class moves the focus inside this call, so focusOutEvent() runs while the
            // flag is up. It is lowered right after, so that a later loss of focus counts again.
            m_endingByKey = true;
            const bool handled = TextField::event(event);
            m_endingByKey = false;
            return handled;
        }
    }
    return TextField::event(event);
}

void SmartTextField::keyPressEvent(QKeyEvent* event) {
    if (performKeyEquivalent(*event)) {
        event->accept();
        return;
    }
    if (event->key() == Qt::Key_Up && doCommand(Selector("moveUp:"))) {
        event->accept();
        return;
    }
    if (event->key() == Qt::Key_Down && doCommand(Selector("moveDown:"))) {
        event->accept();
        return;
    }
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // With no return action set, the answer is true and the base class handles Return as
        // usual.
        if (!textDidEndEditing(TextMovement::returnKey)) {
            event->accept();
            return;
        }
    }
    TextField::keyPressEvent(event);
}

void SmartTextField::focusOutEvent(QFocusEvent* event) {
    if (!m_endingByKey)
        textDidEndEditing(TextMovement::other);
    TextField::focusOutEvent(event);
}

void SmartTextField::paintEvent(QPaintEvent* event) {
    // The base class paints first, so the border lies over its output.
    TextField::paintEvent(event);
    if (!borderColor)
        return;
    QPainter painter(this);
    QPen pen(toQColor(*borderColor));
    pen.setWidthF(borderWidth);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    // A stroke is centred on its path, so the rectangle shrinks by half the width: a width of 2
    // moves each side in by 1, and the stroke fills the outer 2 units.
    const double half = borderWidth / 2;
    painter.drawRect(QRectF(rect()).adjusted(half, half, -half, -half));
}

SmartTextField& SmartTextField::bezeled(int style) {
    setBezeled(true);
    m_bezelStyle = style;
    return *this;
}

QSizeF SmartTextField::intrinsicContentSize() const {
    if (!usesSingleLineMode())
        return QSizeF(-1, -1);
    // The height comes from the size hint at the time of the call, so a changed font counts at the
    // next request.
    return QSizeF(-1, sizeHint().height());
}

SmartTextField& SmartTextField::regular() {
    TextFieldSizes::regular(*this);
    return *this;
}

SmartTextField& SmartTextField::small() {
    TextFieldSizes::small(*this);
    return *this;
}

SmartTextField& SmartTextField::mini() {
    TextFieldSizes::mini(*this);
    return *this;
}
