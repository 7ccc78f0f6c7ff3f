#include "toolkit/PullDownButtonBrick.h"

#include "toolkit/ControlSize.h"

#include "platform/layout/LayoutView.h"
#include "platform/qt/ImageRenderer.h"

#include <QMenu>

PullDownButtonBrick::PullDownButtonBrick(const std::string& title) {
    setUp();
    addItemWithTitle(title);
}

PullDownButtonBrick::PullDownButtonBrick(const Image& image) {
    setUp();
    setTitle("");
    const QIcon icon = ImageRenderer::shared().icon(image);
    setIcon(icon);
    // The first item of a pull-down stands for the button; the menu does not list it.
    itemMenu()->addAction(icon, QString())->setVisible(false);
}

void PullDownButtonBrick::setUp() {
    setGeometry(0, 0, 0, 0);
    setPullsDown(true);
    LayoutView::of(this)->setTranslatesAutoresizingMaskIntoConstraints(false);
    connect(itemMenu(), &QMenu::aboutToShow, this, &PullDownButtonBrick::menuWillOpen);
}

void PullDownButtonBrick::menuWillOpen() {
    if (buttonPressFunction)
        buttonPressFunction();
}

PullDownButtonBrick& PullDownButtonBrick::small() {
    setControlSizeAndSystemFont(this, ControlSize::small);
    return *this;
}

PullDownButtonBrick& PullDownButtonBrick::mini() {
    setControlSizeAndSystemFont(this, ControlSize::mini);
    return *this;
}
