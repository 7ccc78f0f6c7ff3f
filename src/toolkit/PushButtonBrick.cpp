/*
 * Runs a closure when the button is clicked, and lets one key press stand for a click anywhere in
 * the button's window. Clicks arrive through a single stored connection. The key works through an
 * event filter on the application, installed only while a key equivalent is set, and ends in the
 * same `click` path.
 */
#include "toolkit/PushButtonBrick.h"

#include "toolkit/ControlSize.h"

#include "platform/core/Log.h"
#include "platform/layout/LayoutView.h"

#include <QApplication>
#include <QKeyEvent>

PushButtonBrick::PushButtonBrick() {
    setUp();
}

PushButtonBrick::PushButtonBrick(const std::optional<std::string>& title, std::function<void()> action)
    : buttonPressFunction(std::move(action)) {
    setUp();
    // Without a title the text is left untouched.
    if (title)
        setText(QString::fromStdString(*title));
    regular();
}

void PushButtonBrick::setUp() {
    setGeometry(0, 0, 0, 0);
    updateAfterChangingButtonCellSubClass();
    LayoutView::of(this)->setTranslatesAutoresizingMaskIntoConstraints(false);
    setInternalCanBecomeKeyView(true);
}

void PushButtonBrick::initWithCoder() {
    fatal("");
}

// Strong focus accepts both Tab and mouse clicks; without focus the button can still be clicked
// and still answers its key equivalent.
void PushButtonBrick::setInternalCanBecomeKeyView(bool value) {
    m_internalCanBecomeKeyView = value;
    setFocusPolicy(value ? Qt::StrongFocus : Qt::NoFocus);
}

void PushButtonBrick::setCannotBecomeKeyView() {
    setInternalCanBecomeKeyView(false);
}

// Safe to repeat: the old connection is dropped first, or a single click would run the press
// closure twice. On the first call there is nothing to drop.
void PushButtonBrick::updateAfterChangingButtonCellSubClass() {
    disconnect(m_pressConnection);
    m_pressConnection = connect(this, &QPushButton::clicked, this, [this] { buttonPressedCallBack(this); });
}

// The closure is looked up at each press, so it may be set or replaced after construction.
void PushButtonBrick::buttonPressedCallBack(QAbstractButton*) {
    if (buttonPressFunction)
        buttonPressFunction();
}

PushButtonBrick& PushButtonBrick::regular() {
    setControlSizeAndSystemFont(this, ControlSize::regular);
    return *this;
}

PushButtonBrick& PushButtonBrick::small() {
    setControlSizeAndSystemFont(this, ControlSize::small);
    return *this;
}

PushButtonBrick& PushButtonBrick::mini() {
    setControlSizeAndSystemFont(this, ControlSize::mini);
    return *this;
}

void PushButtonBrick::setKeyEquivalent(const std::string& key) {
    m_keyEquivalent = key;
    // Read before the key code is overwritten, to tell below whether the filter is already
    // installed.
    const bool hadKey = m_keyEquivalentKey != 0;
    // Besides the two constants, one printable ASCII character other than space is accepted: "a"
    // becomes Qt::Key_A. Anything else gives 0, which means no key.
    if (key == returnKeyEquivalent)
        m_keyEquivalentKey = Qt::Key_Return;
    else if (key == escapeKeyEquivalent)
        m_keyEquivalentKey = Qt::Key_Escape;
    else if (key.size() == 1 && key[0] > ' ' && key[0] < 127)
        m_keyEquivalentKey = QKeySequence(QString::fromStdString(key))[0].key();
    else
        m_keyEquivalentKey = 0;
    // Only a change between no key and some key touches the filter; going from Return to Escape
    // keeps it installed.
    if (m_keyEquivalentKey && !hadKey)
        qApp->installEventFilter(this);
    else if (!m_keyEquivalentKey && hadKey)
        qApp->removeEventFilter(this);
}

// Runs for the application's events before their receivers get them, so it must return false for
// whatever it does not handle.
bool PushButtonBrick::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress || !m_keyEquivalentKey)
        return false;
    // Limits the key to the button's own window. A hidden or disabled button lets the press go on
    // to its receiver.
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget || widget->window() != window() || !isVisible() || !isEnabled())
        return false;
    auto* key = static_cast<QKeyEvent*>(event);
    int pressed = key->key();
    // Keypad Enter counts as Return, and the keypad modifier is dropped below, so both keys press
    // an OK button. Shift+Return does not, because another modifier remains.
    if (pressed == Qt::Key_Enter)
        pressed = Qt::Key_Return;
    const Qt::KeyboardModifiers modifiers = key->modifiers() & ~Qt::KeypadModifier;
    if (pressed != m_keyEquivalentKey || modifiers != Qt::NoModifier)
        return false;
    click();
    // Consumes the press, so the focused widget does not act on it as well.
    return true;
}

PushButtonBrick& PushButtonBrick::makeOkButton() {
    setKeyEquivalent(returnKeyEquivalent);
    return *this;
}

PushButtonBrick& PushButtonBrick::makeCancelButton() {
    setKeyEquivalent(escapeKeyEquivalent);
    return *this;
}
