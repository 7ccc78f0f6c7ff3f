#pragma once

#include "toolkit/BrickType.h"

#include <QRadioButton>

#include <functional>
#include <string>

// A radio button that reports each click to a closure with whether it is on
// afterwards. It has no automatic group: bindings to one variable make
// several buttons one choice. A click on a button that is on leaves it on.
class RadioButtonBrick : public QRadioButton, public BrickType {
    Q_OBJECT
public:
    // The original platform's button type of a radio button.
    static constexpr int radioButtonType = 4;

    explicit RadioButtonBrick(const std::string& title = {}, QWidget* parent = nullptr);

    // Radio buttons are made in code only: this stops the program.
    [[noreturn]] static void initWithCoder();

    const std::function<void(bool)>& radioButtonChangeFunc() const { return m_actualRadioButtonFunc; }
    // Stores the closure (none too) and makes the button its own target, so
    // that clicks reach `actionMethod`.
    void setRadioButtonChangeFunc(std::function<void(bool)> function);

    int buttonType() const { return m_buttonType; }
    // Whether a click reaches `actionMethod` (from the first assignment of the closure on).
    bool hasTarget() const { return m_hasTarget; }

    // The click: hands the closure, when one is set, whether the button is on.
    void actionMethod();

    RadioButtonBrick& small() override;
    RadioButtonBrick& mini() override;

protected:
    void nextCheckState() override;

private:
    std::function<void(bool)> m_actualRadioButtonFunc;
    int m_buttonType = radioButtonType;
    bool m_hasTarget = false;
};
