#pragma once

#include <QList>
#include <QPointer>

#include <vector>

class QAction;
class QMenu;

// A run of menu items between separators of one menu, in menu order.
class MenuItemGroup {
public:
    explicit MenuItemGroup(std::vector<QAction*> rawGroup);
    virtual ~MenuItemGroup() = default;

    const std::vector<QAction*>& items() const { return m_items; }
    void setItems(std::vector<QAction*> items) { m_items = std::move(items); }

    // Inserts the item right after the group's last item, in that item's
    // menu, and makes it the group's new last item. The group must not be
    // empty and its last item must be in a menu.
    virtual void addItemToEnd(QAction* menuItem);

    // The menu that holds the item, or null.
    static QMenu* menuOf(QAction* item);

private:
    std::vector<QAction*> m_items;
};
