/*
 * Extends a run of menu actions at its end, in the menu and the list alike. The menu is not stored
 * but looked up through the last action.
 */
#include "foundation/MenuItemGroup.h"

#include "platform/core/Log.h"

#include <QAction>
#include <QMenu>

MenuItemGroup::MenuItemGroup(std::vector<QAction*> rawGroup)
    : m_items(std::move(rawGroup)) {}

QMenu* MenuItemGroup::menuOf(QAction* item) {
    if (!item)
        return nullptr;
    for (QObject* object : item->associatedObjects()) {
        if (auto* menu = qobject_cast<QMenu*>(object))
            return menu;
    }
    return nullptr;
}

void MenuItemGroup::addItemToEnd(QAction* menuItem) {
    if (m_items.empty())
        fatal("MenuItemGroup -> cannot add an item after an empty group");
    QMenu* menu = menuOf(m_items.back());
    if (!menu)
        fatal("MenuItemGroup -> the group's last item is in no menu");
    const auto actions = menu->actions();
    // When the last item also ends the menu, index equals the size, and the null passed below
    // makes Qt append.
    const qsizetype index = actions.indexOf(m_items.back()) + 1;
    // An item that already has a parent keeps it.
    if (!menuItem->parent())
        menuItem->setParent(menu);
    menu->insertAction(index < actions.size() ? actions[index] : nullptr, menuItem);
    m_items.push_back(menuItem);
}
