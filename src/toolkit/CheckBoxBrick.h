#pragma once

#include "toolkit/BrickType.h"

#include <QCheckBox>

#include <functional>
#include <string>

// A check box that reports every click through a closure.
class CheckBoxBrick : public QCheckBox, public BrickType {
    Q_OBJECT
public:
    // The original platform's button type of a check box (switch).
    static constexpr int switchButtonType = 3;

    // A check box showing `title`; with an action, every click hands it
    // whether the new state is on.
    explicit CheckBoxBrick(const std::string& title, std::function<void(bool)> action = {});

    // Check boxes are made in code only: this stops the program.
    [[noreturn]] static void initWithCoder();

    // Receives, on every click, whether the box is now on.
    std::function<void(bool)> checkboxChangeFunc;
    int buttonType() const { return m_buttonType; }

    // The click: hands the callback, when one is set, whether the box is on.
    void actionMethod();

    CheckBoxBrick& small() override;
    CheckBoxBrick& mini() override;

private:
    int m_buttonType = switchButtonType;
};
