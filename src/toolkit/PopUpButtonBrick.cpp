#include "toolkit/PopUpButtonBrick.h"

#include "toolkit/ControlSize.h"

#include "platform/layout/LayoutView.h"

#include <QMenu>

PopUpButtonBrick::PopUpButtonBrick(QWidget* parent)
    : PopUpButton(parent) {
    setGeometry(0, 0, 0, 0);
    setPullsDown(false);
    LayoutView::of(this)->setTranslatesAutoresizingMaskIntoConstraints(false);
    connect(itemMenu(), &QMenu::aboutToShow, this, &PopUpButtonBrick::menuWillOpen);
}

void PopUpButtonBrick::menuWillOpen() {
    if (buttonPressFunction)
        buttonPressFunction();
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
