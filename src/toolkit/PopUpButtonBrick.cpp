/*
 * Keeps the button's text and a check mark in step with one chosen menu item. A choice in the menu
 * and a lookup by tag both end in `selectItem`, where the old item gives way to the new. Opening
 * the menu first runs the closures that refresh its items.
 */
#include "toolkit/PopUpButtonBrick.h"

#include "toolkit/ControlSize.h"
#include "toolkit/MenuItemTag.h"

#include "foundation/SmartMenuItem.h"
#include "platform/core/Log.h"
#include "platform/layout/LayoutView.h"

#include <QMenu>

PopUpButtonBrick::PopUpButtonBrick(QWidget* parent)
    : PopUpButton(parent) {
    setGeometry(0, 0, 0, 0);
    setPullsDown(false);
    LayoutView::of(this)->setTranslatesAutoresizingMaskIntoConstraints(false);
    connect(itemMenu(), &QMenu::aboutToShow, this, [this] { menuWillOpen(itemMenu()); });
    // Choosing an item makes it the one shown.
    connect(itemMenu(), &QMenu::triggered, this, [this](QAction* item) {
        if (!item->isSeparator())
            selectItem(item);
    });
}

void PopUpButtonBrick::initWithCoder() {
    fatal("");
}

// Also -1 when the chosen item has been deleted, since the guarded pointer is then null, or when
// it is not in this menu.
int PopUpButtonBrick::indexOfSelectedItem() const {
    if (!m_selectedItem)
        return -1;
    return int(itemMenu()->actions().indexOf(m_selectedItem));
}

// The old item is unchecked first, so selecting the same item again still ends with it checked.
// This also restores the mark that Qt toggles off when the user picks an already checked item.
void PopUpButtonBrick::selectItem(QAction* item) {
    if (m_selectedItem)
        m_selectedItem->setChecked(false);
    m_selectedItem = item;
    if (!item) {
        setText(QString());
        return;
    }
    item->setCheckable(true);
    item->setChecked(true);
    setText(item->text());
}

// Separators are skipped because they can carry a tag too, such as -1. An item never tagged reads
// as 0, so tag 0 can match it.
bool PopUpButtonBrick::selectItemWithTag(int tag) {
    for (QAction* item : itemMenu()->actions()) {
        if (!item->isSeparator() && menuItemTag(item) == tag) {
            selectItem(item);
            return true;
        }
    }
    return false;
}

void PopUpButtonBrick::menuWillOpen(QMenu* menu) {
    if (buttonPressFunction)
        buttonPressFunction();
    for (QAction* item : menu->actions()) {
        auto* smart = qobject_cast<SmartMenuItem*>(item);
        if (smart && smart->updateBeforeDisplayFunc)
            smart->updateBeforeDisplayFunc(smart);
    }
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
