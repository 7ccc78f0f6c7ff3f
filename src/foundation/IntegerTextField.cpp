#include "foundation/IntegerTextField.h"

#include "foundation/IntegerValidatingNumberFormatter.h"

#include "platform/layout/LayoutView.h"

#include <QKeyEvent>

IntegerTextField::IntegerTextField(QWidget* parent)
    : TextField(parent) {
    LayoutView::of(this)->setTranslatesAutoresizingMaskIntoConstraints(false);
    connect(this, &QLineEdit::textEdited, this, [this] { controlTextDidChange(); });
}

void IntegerTextField::installFormatter(int64_t min, int64_t max) {
    auto* formatter = new IntegerValidatingNumberFormatter(this);
    formatter->setMaximum(max);
    formatter->setMinimum(min);
    m_numberFormatter = formatter;
}

void IntegerTextField::controlTextDidChange() {
    runReturnActionOnChange();
}

bool IntegerTextField::increment() {
    const int64_t value = integerValue();
    if (!m_numberFormatter || !m_numberFormatter->maximum())
        return false;
    if (value >= *m_numberFormatter->maximum())
        return true;
    setIntegerValue(int32_t(value + 1));
    runReturnActionOnChange();
    return true;
}

bool IntegerTextField::decrement() {
    const int64_t value = integerValue();
    if (!m_numberFormatter || !m_numberFormatter->minimum())
        return false;
    if (value <= *m_numberFormatter->minimum())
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
        if (m_numberFormatter && m_numberFormatter->minimum() &&
            integerValue() < *m_numberFormatter->minimum())
            setIntegerValue(int32_t(*m_numberFormatter->minimum()));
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
