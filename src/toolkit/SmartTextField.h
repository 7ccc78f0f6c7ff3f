#pragma once

#include "toolkit/BrickType.h"

#include "foundation/TextField.h"
#include "platform/core/Color.h"
#include "platform/core/Selector.h"

#include <functional>
#include <optional>
#include <string>

class QKeyEvent;

// The toolkit's editable single-line text field: selectable, with a plain
// border of its own and no bezel. Its owner can follow every change of the
// text and take over Return, Tab, Backtab and the up and down arrows.
class SmartTextField : public TextField, public BrickType {
    Q_OBJECT
public:
    // How an edit ended, with the original platform's text-movement codes.
    enum class TextMovement {
        other = 0,
        returnKey = 16,
        tab = 17,
        backtab = 18,
    };

    explicit SmartTextField(QWidget* parent = nullptr);

    // Text fields are made in code only: this stops the program.
    [[noreturn]] static void initWithCoder();

    // When present, the field strokes a border of this colour and width inside its bounds.
    std::optional<Color> borderColor;
    double borderWidth = 1.0;

    // Called with the new text on every change by the user.
    std::function<void(const std::string&)> textChangedAction;
    std::function<void()> returnKeyActionFunction;
    // Each answers whether it handled its key.
    std::function<bool()> backTabBehaviour;
    std::function<bool()> upArrowBehaviour;
    std::function<bool()> downArrowBehaviour;
    std::function<bool()> tabBehaviour;
    // Ending an edit (every text change) also calls `returnKeyActionFunction`.
    bool callsReturnKeyFunctionOnResigningFirstResponder = false;
    bool callsReturnKeyFunctionOnTextHasChanged = false;

    // The field's own reaction to a change of its text by the user.
    void controlTextDidChange();
    // The end of an edit by `movement`; answers whether the field's usual
    // end-of-editing handling (moving on, losing focus) shall still run.
    bool textDidEndEditing(TextMovement movement);
    // "moveUp:" and "moveDown:" go to the arrow behaviours; answers whether
    // the command was consumed.
    bool doCommand(const Selector& command);
    // Command (Control here) with V, C, X or A pastes, copies, cuts or selects
    // all while the field is being edited; answers whether it was handled.
    bool performKeyEquivalent(const QKeyEvent& event);

    // Bezeled, with the given bezel style; answers the field.
    SmartTextField& bezeled(int style);
    int bezelStyle() const { return m_bezelStyle; }

    // The control size, then the system font of that size.
    SmartTextField& regular();
    SmartTextField& small() override;
    SmartTextField& mini() override;

    // Width: none; height: the text's in single-line mode, none otherwise.
    QSizeF intrinsicContentSize() const;

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    int m_bezelStyle = 0;
    // Set while an edit ends by a key, so the loss of focus that follows does not end it twice.
    bool m_endingByKey = false;
};
