#pragma once

#include "foundation/TextField.h"

#include <functional>
#include <string>

class IntegerValidatingNumberFormatter;

// A field for whole numbers: the arrow keys step the value within the
// formatter's bounds, Return raises a value below the minimum to it and runs
// the Return action. Optionally the action also runs on every change of the
// text and when the field loses the keyboard focus.
class IntegerTextField : public TextField {
    Q_OBJECT
public:
    explicit IntegerTextField(QWidget* parent = nullptr);

    bool callsReturnKeyFunctionOnResigningFirstResponder = false;
    bool callsReturnKeyFunctionOnTextHasChanged = false;
    std::function<void()> returnKeyActionFunction;

    // A formatter that bounds only the arrow keys and the Return clamp.
    virtual void installFormatter(int64_t min, int64_t max);
    IntegerValidatingNumberFormatter* numberFormatter() const { return m_numberFormatter; }
    void setNumberFormatter(IntegerValidatingNumberFormatter* formatter) { m_numberFormatter = formatter; }

    // After each change of the text by the user.
    virtual void controlTextDidChange();
    // Answer whether they handled the arrow key.
    virtual bool increment();
    virtual bool decrement();
    // An editing command ("moveUp:", "moveDown:", "insertNewline:"); true when handled.
    virtual bool doCommandBySelector(const std::string& command);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void runReturnActionOnChange();

    IntegerValidatingNumberFormatter* m_numberFormatter = nullptr;
};
