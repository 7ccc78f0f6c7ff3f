#include "toolkit/PopUpButtonBrick.h"

#include "toolkit/ControlSize.h"

#include "platform/layout/LayoutView.h"

PopUpButtonBrick::PopUpButtonBrick(QWidget* parent)
    : QComboBox(parent) {
    setGeometry(0, 0, 0, 0);
    LayoutView::of(this)->setTranslatesAutoresizingMaskIntoConstraints(false);
}

void PopUpButtonBrick::showPopup() {
    if (buttonPressFunction)
        buttonPressFunction();
    QComboBox::showPopup();
}

PopUpButtonBrick& PopUpButtonBrick::small() {
    setControlSize(this, ControlSize::small);
    setFont(menuFontOfSize(systemFontSizeForControlSize(ControlSize::small)));
    return *this;
}

PopUpButtonBrick& PopUpButtonBrick::mini() {
    setControlSize(this, ControlSize::mini);
    setFont(menuFontOfSize(systemFontSizeForControlSize(ControlSize::mini)));
    return *this;
}
