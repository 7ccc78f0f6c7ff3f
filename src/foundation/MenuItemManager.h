#pragma once

#include "foundation/MenuItemGroup.h"

#include <map>
#include <memory>
#include <optional>
#include <string>

class QMenuBar;

// Splits the main menu into groups (the runs of items between separators of
// each top-level menu) and files those it recognises, by the title of their
// first item in English, French or German, under fixed keys. It reflects the
// menu at its creation.
class MenuItemManager {
public:
    // Over the main window's menu bar (the first main window with one); empty without.
    MenuItemManager();
    explicit MenuItemManager(const QMenuBar* mainMenu);
    virtual ~MenuItemManager() = default;

    std::shared_ptr<MenuItemGroup> aboutGroup() const { return group("About"); }
    std::shared_ptr<MenuItemGroup> servicesGroup() const { return group("Services"); }
    std::shared_ptr<MenuItemGroup> hideGroup() const { return group("Hide"); }
    std::shared_ptr<MenuItemGroup> quitGroup() const { return group("Quit"); }
    std::shared_ptr<MenuItemGroup> fileNewGroup() const { return group("FileNew"); }
    std::shared_ptr<MenuItemGroup> filePrintGroup() const { return group("FilePrint"); }
    std::shared_ptr<MenuItemGroup> preferencesGroup() const { return group("Preferences"); }
    std::shared_ptr<MenuItemGroup> fileCloseGroup() const { return group("FileClose"); }
    std::shared_ptr<MenuItemGroup> fileSaveGroup() const { return group("FileSave"); }
    std::shared_ptr<MenuItemGroup> editCutGroup() const { return group("EditCut"); }
    std::shared_ptr<MenuItemGroup> editUndoGroup() const { return group("EditUndo"); }
    std::shared_ptr<MenuItemGroup> editFindGroup() const { return group("EditFind"); }
    std::shared_ptr<MenuItemGroup> editStartDictationGroup() const { return group("EditStartDictation"); }
    std::shared_ptr<MenuItemGroup> formatFontGroup() const { return group("FormatFont"); }
    std::shared_ptr<MenuItemGroup> viewGroup() const { return group("View"); }
    std::shared_ptr<MenuItemGroup> windowMinimizeGroup() const { return group("WindowMinimize"); }
    std::shared_ptr<MenuItemGroup> windowBringAllToFront() const { return group("WindowBringAllToFront"); }
    std::shared_ptr<MenuItemGroup> windowWindowGroup() const { return group("WindowWindow"); }
    std::shared_ptr<MenuItemGroup> helpGroup() const { return group("Help"); }

    std::map<std::string, std::shared_ptr<MenuItemGroup>> menuItemGroups;

    // Files `newGroup` under the name and inserts its items, in their order,
    // right after the existing group's last item. The existing group must not
    // be empty and its first item must be in a menu.
    virtual void addMenuItemGroupAfterExistingGroup(const MenuItemGroup& existingGroup,
                                                    std::shared_ptr<MenuItemGroup> newGroup,
                                                    const std::string& name);

    // The key a group is filed under, from the title of its first item.
    static std::string keyForTitle(const std::string& title);
    // An item's title as the menu shows it (without mnemonic markers).
    static std::string titleOf(const QAction* item);

private:
    std::shared_ptr<MenuItemGroup> group(const std::string& key) const;
    void scan(const QMenuBar* mainMenu);
};
