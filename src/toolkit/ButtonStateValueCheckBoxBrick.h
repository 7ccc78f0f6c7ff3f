#pragma once

#include "toolkit/BrickType.h"
#include "toolkit/ControlStateValue.h"

#include <QCheckBox>

#include <functional>
#include <string>

// A check box bound to a button state value (on or off) rather than a plain
// Boolean. It starts at the regular control size and font.
class ButtonStateValueCheckBoxBrick : public QCheckBox, public BrickType {
    Q_OBJECT
public:
    static constexpr int switchButtonType = 3;

    explicit ButtonStateValueCheckBoxBrick(const std::string& title = {});

    // Made in code only: this stops the program.
    [[noreturn]] static void initWithCoder();

    // Receives, on every click, whether the box is now on.
    std::function<void(bool)> checkboxChangeFunc;
    int buttonType() const { return m_buttonType; }

    ControlStateValue state() const;
    void setState(ControlStateValue state);

    void actionMethod();

    // The regular font, then the regular control size.
    ButtonStateValueCheckBoxBrick& regular();
    ButtonStateValueCheckBoxBrick& small() override;
    ButtonStateValueCheckBoxBrick& mini() override;

private:
    int m_buttonType = switchButtonType;
};
