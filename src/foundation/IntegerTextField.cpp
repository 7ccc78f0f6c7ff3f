/*
 * Turns key presses into named editing commands and steps or clamps the number by the formatter's
 * limits. A key goes from keyPressEvent to doCommandBySelector, and what that declines falls
 * through to the base field. User edits and arrow steps end in runReturnActionOnChange, while
 * Return and loss of focus run the action directly.
 */
#include "foundation/IntegerTextField.h"

#include "foundation/IntegerValidatingNumberFormatter.h"

#include "platform/layout/LayoutView.h"

#include <QKeyEvent>

#include <algorithm>
#include <limits>

IntegerTextField::IntegerTextField(QWidget* parent)
    : TextField(parent) {
    LayoutView::of(this)->setTranslatesAutoresizingMaskIntoConstraints(false);
    // Qt emits textEdited for edits by the user but not for text set by the program, so increment
    // and decrement call runReturnActionOnChange themselves.
    connect(this, &QLineEdit::textEdited, this, [this] { controlTextDidChange(); });
}

void IntegerTextField::installFormatter(int64_t min, int64_t max) {
    // The field is the formatter's Qt parent and deletes it.
    auto* formatter = new IntegerValidatingNumberFormatter(this);
    formatter->setMaximum(max);
    formatter->setMinimum(min);
    m_numberFormatter = formatter;
}

void IntegerTextField::controlTextDidChange() {
    runReturnActionOnChange();
}

bool IntegerTextField::increment() {
    if (!m_numberFormatter || !m_numberFormatter->maximum())
        return false;
    // The field holds 32-bit values: a larger maximum ends stepping at the 32-bit end.
    const int64_t upper =
        std::min<int64_t>(*m_numberFormatter->maximum(), std::numeric_limits<int32_t>::max());
    const int64_t value = integerValue();
    // At or above the limit the key counts as handled, but neither the value changes nor the
    // action runs.
    if (value >= upper)
        return true;
    setIntegerValue(int32_t(value + 1));
    runReturnActionOnChange();
    return true;
}

bool IntegerTextField::decrement() {
    // A new formatter has minimum 0 and no maximum, so Down stops at 0 while Up is left to the
    // base field.
    if (!m_numberFormatter || !m_numberFormatter->minimum())
        return false;
    const int64_t lower =
        std::max<int64_t>(*m_numberFormatter->minimum(), std::numeric_limits<int32_t>::min());
    const int64_t value = integerValue();
    if (value <= lower)
        return true;
    setIntegerValue(int32_t(value - 1));
    runReturnActionOnChange();
    return true;
}

bool IntegerTextField::doCommandBySelector(const std::string& command) {
    if (command == "moveUp:")
        return increment();
    if (command == "moveDown:")
        return decrement();
    if (command == "insertNewline:") {
        if (!returnKeyActionFunction)
            return false;
        // The clamp comes before the action, so with a minimum of 5 an entered 3 is already 5 when
        // the action reads it. A value above the maximum is not lowered.
        if (m_numberFormatter && m_numberFormatter->minimum() &&
            integerValue() < *m_numberFormatter->minimum())
            setIntegerValue(int32_t(
                std::min<int64_t>(*m_numberFormatter->minimum(), std::numeric_limits<int32_t>::max())));
        returnKeyActionFunction();
        return true;
    }
    return false;
}

void IntegerTextField::keyPressEvent(QKeyEvent* event) {
    std::string command;
    switch (event->key()) {
    case Qt::Key_Up:
        command = "moveUp:";
        break;
    case Qt::Key_Down:
        command = "moveDown:";
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        command = "insertNewline:";
        break;
    default:
        break;
    }
    if (!command.empty() && doCommandBySelector(command)) {
        event->accept();
        return;
    }
    TextField::keyPressEvent(event);
}

void IntegerTextField::focusOutEvent(QFocusEvent* event) {
    TextField::focusOutEvent(event);
    if (callsReturnKeyFunctionOnResigningFirstResponder && returnKeyActionFunction)
        returnKeyActionFunction();
}

void IntegerTextField::runReturnActionOnChange() {
    if (callsReturnKeyFunctionOnTextHasChanged && returnKeyActionFunction)
        returnKeyActionFunction();
}
