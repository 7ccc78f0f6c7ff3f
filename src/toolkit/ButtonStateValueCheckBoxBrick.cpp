/*
 * Maps Qt's three check states to ControlStateValue and back, and reports clicks as a plain
 * Boolean. A click runs through actionMethod() to the closure; a state set in code does not,
 * because Qt emits clicked only for clicks. A binding can therefore write the box from its
 * variable without the write coming back as a click.
 */
#include "toolkit/ButtonStateValueCheckBoxBrick.h"

#include "toolkit/ControlSize.h"

#include "platform/core/Log.h"
#include "platform/layout/LayoutView.h"

ButtonStateValueCheckBoxBrick::ButtonStateValueCheckBoxBrick(const std::string& title)
    : QCheckBox(nullptr) {
    setGeometry(0, 0, 0, 0);
    LayoutView::of(this)->setTranslatesAutoresizingMaskIntoConstraints(false);
    setText(QString::fromStdString(title));
    connect(this, &QCheckBox::clicked, this, &ButtonStateValueCheckBoxBrick::actionMethod);
    regular();
}

void ButtonStateValueCheckBoxBrick::initWithCoder() {
    fatal("");
}

ControlStateValue ButtonStateValueCheckBoxBrick::state() const {
    switch (checkState()) {
    case Qt::Checked:
        return ControlStateValue::on;
    case Qt::PartiallyChecked:
        return ControlStateValue::mixed;
    case Qt::Unchecked:
        break;
    }
    return ControlStateValue::off;
}

void ButtonStateValueCheckBoxBrick::setState(ControlStateValue state) {
    // The mixed state belongs to a three-state box, so that mode is switched on before the state
    // is set.
    if (state == ControlStateValue::mixed)
        setTristate(true);
    setCheckState(state == ControlStateValue::on      ? Qt::Checked
                  : state == ControlStateValue::mixed ? Qt::PartiallyChecked
                                                      : Qt::Unchecked);
}

void ButtonStateValueCheckBoxBrick::actionMethod() {
    // Qt has already moved the box to its new state when clicked arrives, so state() is the new
    // value. Mixed counts as not on: the closure then gets false.
    if (checkboxChangeFunc)
        checkboxChangeFunc(state() == ControlStateValue::on);
}

ButtonStateValueCheckBoxBrick& ButtonStateValueCheckBoxBrick::regular() {
    setFont(systemFontOfSize(systemFontSizeForControlSize(ControlSize::regular)));
    setControlSize(this, ControlSize::regular);
    return *this;
}

ButtonStateValueCheckBoxBrick& ButtonStateValueCheckBoxBrick::small() {
    setControlSizeAndSystemFont(this, ControlSize::small);
    return *this;
}

ButtonStateValueCheckBoxBrick& ButtonStateValueCheckBoxBrick::mini() {
    setControlSizeAndSystemFont(this, ControlSize::mini);
    return *this;
}
