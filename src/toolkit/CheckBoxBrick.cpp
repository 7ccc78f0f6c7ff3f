/*
 * Turns clicks on a Qt check box into calls of one replaceable closure. The closure is looked up
 * at each click, so a binding that assigns checkboxChangeFunc later replaces the action given to
 * the constructor.
 */
#include "toolkit/CheckBoxBrick.h"

#include "toolkit/ControlSize.h"

#include "platform/core/Log.h"
#include "platform/layout/LayoutView.h"

CheckBoxBrick::CheckBoxBrick(const std::string& title, std::function<void(bool)> action)
    : QCheckBox(nullptr) {
    setGeometry(0, 0, 0, 0);
    LayoutView::of(this)->setTranslatesAutoresizingMaskIntoConstraints(false);
    setText(QString::fromStdString(title));
    checkboxChangeFunc = std::move(action);
    connect(this, &QCheckBox::clicked, this, &CheckBoxBrick::actionMethod);
}

void CheckBoxBrick::initWithCoder() {
    fatal("");
}

void CheckBoxBrick::actionMethod() {
    // An empty std::function would throw when called, so a box without an action skips the call.
    if (checkboxChangeFunc)
        checkboxChangeFunc(checkState() == Qt::Checked);
}

CheckBoxBrick& CheckBoxBrick::small() {
    setControlSizeAndSystemFont(this, ControlSize::small);
    return *this;
}

CheckBoxBrick& CheckBoxBrick::mini() {
    setControlSizeAndSystemFont(this, ControlSize::mini);
    return *this;
}
