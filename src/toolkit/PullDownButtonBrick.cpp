/*
 * Sets up a button whose first menu item is its face, given as a title or an image. Both
 * constructors run `setUp` first, which also connects the opening of the menu to `menuWillOpen`.
 * That call refreshes the whole tree of submenus before anything is shown.
 */
#include "toolkit/PullDownButtonBrick.h"

#include "toolkit/ControlSize.h"

#include "foundation/SmartMenuItem.h"
#include "platform/core/Log.h"
#include "platform/layout/LayoutView.h"
#include "platform/qt/ImageRenderer.h"

#include <QMenu>

PullDownButtonBrick::PullDownButtonBrick(const std::string& title) {
    setUp();
    addItemWithTitle(title);
    setAutoenablesItems(false);
}

PullDownButtonBrick::PullDownButtonBrick(const Image& image) {
    setUp();
    setAutoenablesItems(true);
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
    connect(itemMenu(), &QMenu::aboutToShow, this, [this] { menuWillOpen(itemMenu()); });
}

void PullDownButtonBrick::initWithCoder() {
    fatal("");
}

// Only the button's own menu is connected to this, so submenus are refreshed by the recursion when
// the top menu opens. The press closure runs once per menu visited: a menu with two plain submenus
// calls it three times.
void PullDownButtonBrick::menuWillOpen(QMenu* menu) {
    if (buttonPressFunction)
        buttonPressFunction();
    for (QAction* item : menu->actions()) {
        auto* smart = qobject_cast<SmartMenuItem*>(item);
        if (smart && smart->updateBeforeDisplayFunc)
            smart->updateBeforeDisplayFunc(smart);
        // Read after the item's update closure, so a submenu that the closure has just attached is
        // visited in the same pass.
        if (QMenu* submenu = item->menu())
            menuWillOpen(submenu);
    }
}

PullDownButtonBrick& PullDownButtonBrick::regular() {
    setControlSizeAndSystemFont(this, ControlSize::regular);
    return *this;
}

PullDownButtonBrick& PullDownButtonBrick::small() {
    setControlSizeAndSystemFont(this, ControlSize::small);
    return *this;
}

PullDownButtonBrick& PullDownButtonBrick::mini() {
    setControlSizeAndSystemFont(this, ControlSize::mini);
    return *this;
}
