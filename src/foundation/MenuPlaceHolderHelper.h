#pragma once

#include <functional>
#include <map>
#include <string>

class QAction;
class QMenu;

// A registry of placeholder titles: a menu item whose title is a registered
// key is replaced by an item that the key's function makes.
class MenuPlaceHolderHelper {
public:
    using CreationFunc = std::function<QAction*()>;

    static MenuPlaceHolderHelper& shared();

    std::map<std::string, CreationFunc> registry;

    virtual ~MenuPlaceHolderHelper() = default;

    // Replaces any earlier function for the key.
    virtual void registerPlaceHolder(const std::string& placeHolderKey, CreationFunc menuItemCreationFunc);
    // Replaces, in the menu's own items (not its submenus), the first item
    // titled with each registered key by a new item at the same index.
    virtual void replacePlaceHolders(QMenu* menu);
};
