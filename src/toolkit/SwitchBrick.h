#pragma once

#include "toolkit/BrickType.h"

#include <QAbstractButton>

#include <functional>

// An on/off switch that reports each toggle by the user to a closure.
class SwitchBrick : public QAbstractButton, public BrickType {
    Q_OBJECT
public:
    explicit SwitchBrick(QWidget* parent = nullptr);

    // Switches are made in code only: this stops the program.
    [[noreturn]] static void initWithCoder();

    // Receives, on every toggle by the user, whether the switch is now on.
    std::function<void(bool)> checkBoxChangeFunc;

    // The toggle: hands the closure, when one is set, whether the switch is on.
    void buttonPressedCallBack(QAbstractButton* sender);

    // The control size, then the system font of that size.
    SwitchBrick& small() override;
    SwitchBrick& mini() override;
    SwitchBrick& regular();

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
};
