/*
 * Tests finding groups of items in a menu bar and replacing placeholder items in a menu. The
 * manager scans the bar once when constructed, splits each menu into runs between separators and
 * files each run under a key drawn from its first item's title, in English, French or German.
 * Groups are then looked up by key and can be extended in place, which changes the menu they came
 * from. The placeholder helper works apart from this: it maps titles to factories and swaps
 * matching items for newly made ones.
 */
#include "foundation/MenuItemManager.h"
#include "foundation/MenuPlaceHolderHelper.h"

#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// A menu described as lines: "-" is a separator, ">Title" an item with a submenu.
QMenu* addMenu(QMenuBar& bar, const char* title, const std::vector<std::string>& lines) {
    // The bar owns the menu, so the pointer returned is just for looking at it.
    QMenu* menu = bar.addMenu(title);
    for (const auto& line : lines) {
        if (line == "-")
            menu->addSeparator();
        else if (line.starts_with(">"))
            menu->addMenu(QString::fromStdString(line.substr(1)))->addAction("Inner");
        else
            menu->addAction(QString::fromStdString(line));
    }
    return menu;
}

std::vector<std::string> titles(const std::shared_ptr<MenuItemGroup>& group) {
    std::vector<std::string> result;
    // A missing group gives an empty list, so a comparison fails with a readable message instead
    // of crashing on null.
    if (group)
        for (QAction* item : group->items())
            result.push_back(MenuItemManager::titleOf(item));
    return result;
}

std::vector<std::string> menuTitles(QMenu* menu) {
    std::vector<std::string> result;
    // Separators are kept as "-", so the result can be compared directly with the lines given to
    // addMenu.
    for (QAction* item : menu->actions())
        result.push_back(item->isSeparator() ? "-" : MenuItemManager::titleOf(item));
    return result;
}

using Titles = std::vector<std::string>;

TEST(MenuItemManager, KeysFromFirstItemTitlesInThreeLanguages) {
    // A title that no rule matches becomes its own key, as "Dienste" and "new" do. Several titles
    // may share a key: those that hide the toolbar give View, and "Page Setup…" gives FilePrint.
    struct Row {
        const char* title;
        const char* key;
    } rows[] = {
        {"New", "FileNew"},
        {"Nouveau", "FileNew"},
        {"Neu", "FileNew"},
        {"Schließen", "FileClose"},
        {"Schlie\u00DFen", "FileClose"},
        {"Couper", "EditCut"},
        {"Suchen", "EditFind"},
        {"Wiederrufen", "EditUndo"},
        {"Ramener tout au premier plan", "WindowBringAllToFront"},
        {"Im Dock ablegen", "WindowMinimize"},
        {"Start Dictation", "EditStartDictation"},
        {"Start Dictation…", "EditStartDictation"},
        {"Police", "FormatFont"},
        {"Texte", "FormatText"},
        {"Hide Toolbar", "View"},
        {"Symbolleiste ausblenden", "View"},
        {"Afficher la barre d'outil", "View"},
        {"About Ostrel 5", "About"},
        {"À propos de Ostrel 5", "About"},
        {"A\u0300 propos de Ostrel 5", "About"}, // decomposed accent: canonically equal
        {"Über Ostrel 5", "About"},
        {"Preferences…", "Preferences"},
        {"Préférences…", "Preferences"},
        {"Einstellungen …", "Preferences"},
        {"Hide Ostrel 5", "Hide"},
        {"Masquer Ostrel 5", "Hide"},
        {"Ostrel 5 ausblenden", "Hide"},
        {"Quit Ostrel 5", "Quit"},
        {"Quitter Ostrel 5", "Quit"},
        {"Ostrel 5 beenden", "Ostrel 5 beenden"}, // case-sensitive: "Beenden" only
        {"Ostrel 5 Beenden", "Quit"},
        {"Ostrel 5 Help", "Help"},
        {"Aide Ostrel 5", "Help"},
        {"Ostrel 5-Hilfe", "Help"},
        {"Page Setup…", "FilePrint"},
        {"Services", "Services"},
        {"Dienste", "Dienste"},
        {"new", "new"},
    };
    for (const auto& row : rows)
        EXPECT_EQ(MenuItemManager::keyForTitle(row.title), row.key) << row.title;
}

class MainMenu : public testing::Test {
protected:
    // Must stay above the bar, whose initialiser uses it; the window owns the bar.
    QMainWindow window;
    QMenuBar* bar = window.menuBar();
};

TEST_F(MainMenu, FileMenuSplitsIntoRunsBetweenSeparators) {
    // Leading, doubled and trailing separators must not produce empty groups, so the eleven lines
    // give just three.
    addMenu(*bar, "File", {"-", "New", "Open", "-", "-", "Close", "Save", "-", "Page Setup…", "Print…", "-"});
    // With no argument the manager finds the window's menu bar by itself.
    MenuItemManager manager;
    EXPECT_EQ(manager.menuItemGroups.size(), 3u);
    EXPECT_EQ(titles(manager.fileNewGroup()), (Titles{"New", "Open"}));
    EXPECT_EQ(titles(manager.fileCloseGroup()), (Titles{"Close", "Save"}));
    EXPECT_EQ(titles(manager.filePrintGroup()), (Titles{"Page Setup…", "Print…"}));
    // Save is in the menu but second in its run, and a run is filed under its first item alone.
    EXPECT_EQ(manager.fileSaveGroup(), nullptr);
}

TEST_F(MainMenu, ApplicationMenusInEnglishFrenchAndGerman) {
    struct Language {
        const char* name;
        std::vector<std::string> applicationMenu;
        std::vector<std::string> helpMenu;
        const char* servicesTitle;
    } languages[] = {
        {"English",
         {"About Ostrel 5", "-", "Preferences…", "-", ">Services", "-", "Hide Ostrel 5", "Hide Others",
          "Show All", "-", "Quit Ostrel 5"},
         {"Ostrel 5 Help"},
         "Services"},
        {"French",
         {"À propos de Ostrel 5", "-", "Préférences…", "-", ">Services", "-", "Masquer Ostrel 5",
          "Masquer les autres", "-", "Quitter Ostrel 5"},
         {"Aide Ostrel 5"},
         "Services"},
        {"German",
         {"Über Ostrel 5", "-", "Einstellungen …", "-", ">Dienste", "-", "Ostrel 5 ausblenden",
          "Andere ausblenden", "-", "Ostrel 5 Beenden"},
         {"Ostrel 5-Hilfe"},
         "Dienste"},
    };
    for (const auto& language : languages) {
        // Removes the previous language's menus so that the new manager does not scan them too.
        bar->clear();
        addMenu(*bar, "Ostrel 5", language.applicationMenu);
        addMenu(*bar, "Help", language.helpMenu);
        MenuItemManager manager(bar);
        SCOPED_TRACE(language.name);
        EXPECT_EQ(titles(manager.aboutGroup()), Titles{language.applicationMenu[0]});
        // The indices count separators: About is 0, the preferences item 2, the services item 4
        // and the hide item 6, in all three languages.
        EXPECT_EQ(titles(manager.preferencesGroup()), Titles{language.applicationMenu[2]});
        // Just the first item is compared, because the run holds three items in English and two in
        // the others.
        EXPECT_EQ(titles(manager.hideGroup()).front(), language.applicationMenu[6]);
        EXPECT_EQ(titles(manager.quitGroup()), Titles{language.applicationMenu.back()});
        EXPECT_EQ(titles(manager.helpGroup()), language.helpMenu);
        if (std::string(language.servicesTitle) == "Services") {
            EXPECT_EQ(titles(manager.servicesGroup()), Titles{"Services"});
        } else {
            // The German services title is not translated to a key, so its group is found under
            // "Dienste" instead.
            EXPECT_EQ(manager.servicesGroup(), nullptr);
            EXPECT_EQ(titles(manager.menuItemGroups.at(language.servicesTitle)),
                      Titles{language.servicesTitle});
        }
    }
}

TEST_F(MainMenu, LaterRunWithTheSameKeyWinsAndItemsWithoutSubmenuAddNothing) {
    bar->addAction("Plain");
    addMenu(*bar, "File", {"Close", "Close All"});
    addMenu(*bar, "Window", {"Close"});
    MenuItemManager manager(bar);
    // Both runs start with Close and get the key FileClose. The Window menu is scanned later and
    // replaces the File menu's run, so "Close All" is in no group.
    EXPECT_EQ(manager.menuItemGroups.size(), 1u);
    EXPECT_EQ(titles(manager.fileCloseGroup()), Titles{"Close"});
    EXPECT_TRUE(MenuItemManager(nullptr).menuItemGroups.empty());
}

TEST_F(MainMenu, GroupsInsertedAfterTheHelpGroupKeepTheirOrder) {
    QMenu* help = addMenu(*bar, "Help", {"Search", "Ostrel 5 Help", "-", "Release Notes"});
    MenuItemManager manager(bar);
    // With Search in front, the whole run is filed under "Search", the help item included. The
    // menu is therefore rebuilt below with the help item first.
    ASSERT_NE(manager.menuItemGroups.find("Search"), manager.menuItemGroups.end());
    bar->clear();
    help = addMenu(*bar, "Help", {"Ostrel 5 Help", "Keyboard Shortcuts", "-", "Release Notes"});
    MenuItemManager scanned(bar);
    auto added =
        std::make_shared<MenuItemGroup>(std::vector<QAction*>{new QAction("One"), new QAction("Two")});
    // The new items go right after the group's last item and before the separator; the last
    // argument is the key they are filed under.
    scanned.addMenuItemGroupAfterExistingGroup(*scanned.helpGroup(), added, "extra");
    EXPECT_EQ(menuTitles(help),
              (Titles{"Ostrel 5 Help", "Keyboard Shortcuts", "One", "Two", "-", "Release Notes"}));
    EXPECT_EQ(scanned.menuItemGroups.at("extra"), added);
    // The added items stand next to the help group in the menu but do not join it.
    EXPECT_EQ(titles(scanned.helpGroup()), (Titles{"Ostrel 5 Help", "Keyboard Shortcuts"}));

    // The end meant is that of the group, not of the menu. Three goes after "Keyboard Shortcuts"
    // and pushes One and Two down, and Four then follows Three.
    scanned.helpGroup()->addItemToEnd(new QAction("Three"));
    scanned.helpGroup()->addItemToEnd(new QAction("Four"));
    EXPECT_EQ(menuTitles(help), (Titles{"Ostrel 5 Help", "Keyboard Shortcuts", "Three", "Four", "One", "Two",
                                        "-", "Release Notes"}));
}

TEST(MenuItemGroupDeathTest, AddingAfterAnEmptyGroupStopsTheProgram) {
    // An empty group has no last item, so there is neither a menu nor a position to insert at.
    MenuItemGroup empty({});
    // The statement runs in a child process, so the test program survives; the text is matched as
    // a pattern against what the child writes to standard error.
    EXPECT_DEATH(empty.addItemToEnd(new QAction("x")),
                 "Fatal error: MenuItemGroup -> cannot add an item after an "
                 "empty group");
}

TEST(MenuPlaceHolderHelper, ReplacesThePlaceholderAtItsIndexAndLeavesSubmenusAlone) {
    QMenu menu;
    for (const char* title : {"A", "B", "C", "contact-placeholder", "D"})
        menu.addAction(title);
    QMenu* sub = menu.addMenu("More");
    // The same title one level down shows that replacement does not descend into submenus.
    sub->addAction("contact-placeholder");

    MenuPlaceHolderHelper helper;
    // Counts calls of the factory: one match in the menu, one item made.
    int made = 0;
    helper.registerPlaceHolder("contact-placeholder", [&] {
        ++made;
        return new QAction("Contact");
    });
    // No item has this title, so the registration has no effect on the menu.
    helper.registerPlaceHolder("absent", [] { return new QAction("never"); });
    helper.replacePlaceHolders(&menu);
    EXPECT_EQ(made, 1);
    EXPECT_EQ(menuTitles(&menu), (Titles{"A", "B", "C", "Contact", "D", "More"}));
    EXPECT_EQ(menuTitles(sub), Titles{"contact-placeholder"});
    // Replacing does not use up registrations, so both entries remain and the helper can serve
    // another menu.
    EXPECT_EQ(helper.registry.size(), 2u);
    EXPECT_EQ(&MenuPlaceHolderHelper::shared(), &MenuPlaceHolderHelper::shared());
}

} // namespace
