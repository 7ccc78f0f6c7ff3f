#pragma once

class QAction;

// The integer tag of a menu item (0 when none was set), by which choice
// bindings select an item and read a choice back.
int menuItemTag(const QAction* item);
void setMenuItemTag(QAction* item, int tag);
