#include "toolkit/PushButtonBrick.h"

#include "toolkit/ControlSize.h"

#include "platform/layout/LayoutView.h"

PushButtonBrick::PushButtonBrick(const std::optional<std::string>& title, std::function<void()> action)
    : buttonPressFunction(std::move(action)) {
    setGeometry(0, 0, 0, 0);
    connect(this, &QPushButton::clicked, this, &PushButtonBrick::pressed);
    LayoutView::of(this)->setTranslatesAutoresizingMaskIntoConstraints(false);
    // Able to become the key view.
    setFocusPolicy(Qt::StrongFocus);
    if (title)
        setText(QString::fromStdString(*title));
    regular();
}

void PushButtonBrick::pressed() {
    if (buttonPressFunction)
        buttonPressFunction();
}

PushButtonBrick& PushButtonBrick::regular() {
    setControlSizeAndSystemFont(this, ControlSize::regular);
    return *this;
}

PushButtonBrick& PushButtonBrick::small() {
    setControlSizeAndSystemFont(this, ControlSize::small);
    return *this;
}

PushButtonBrick& PushButtonBrick::mini() {
    setControlSizeAndSystemFont(this, ControlSize::mini);
    return *this;
}
