/*
 * Turns a menu bar into a map from keys to item groups. Construction runs scan() once, which cuts
 * each submenu at its separators and names each non-empty run after its first item, through
 * titleOf() and keyForTitle(). The group getters look keys up in that map and answer null for a
 * missing one. addMenuItemGroupAfterExistingGroup() updates both the map and the live menu; other
 * changes to the menu are not picked up.
 */
#include "foundation/MenuItemManager.h"

#include "platform/core/Log.h"

#include <QAction>
#include <QApplication>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>

namespace {

// An accented letter may be one code point or a letter plus a combining mark. Composing both the
// title and the texts makes the two forms compare equal.
QString normalized(const std::string& text) {
    return QString::fromStdString(text).normalized(QString::NormalizationForm_C);
}

bool equalsAny(const QString& title, std::initializer_list<const char*> texts) {
    for (const char* text : texts) {
        if (title == normalized(text))
            return true;
    }
    return false;
}

bool containsAny(const QString& title, std::initializer_list<const char*> texts) {
    for (const char* text : texts) {
        if (title.contains(normalized(text)))
            return true;
    }
    return false;
}

bool beginsWith(const QString& title, const char* text) {
    return title.startsWith(normalized(text));
}

const QMenuBar* mainWindowMenuBar() {
    // Top-level widgets exist only under a QApplication; a plain core application has no menu to
    // find.
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        return nullptr;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        auto* window = qobject_cast<QMainWindow*>(widget);
        // Asks menuWidget() because QMainWindow::menuBar() would create an empty bar where there
        // is none. The first window with a menu widget ends the search, and the cast gives null if
        // that widget is not a QMenuBar.
        if (window && window->menuWidget())
            return qobject_cast<QMenuBar*>(window->menuWidget());
    }
    return nullptr;
}

} // namespace

MenuItemManager::MenuItemManager()
    : MenuItemManager(mainWindowMenuBar()) {}

MenuItemManager::MenuItemManager(const QMenuBar* mainMenu) {
    scan(mainMenu);
}

std::shared_ptr<MenuItemGroup> MenuItemManager::group(const std::string& key) const {
    auto found = menuItemGroups.find(key);
    return found == menuItemGroups.end() ? nullptr : found->second;
}

std::string MenuItemManager::titleOf(const QAction* item) {
    // "&&" stands for an ampersand, a single "&" marks the mnemonic.
    const QString text = item->text();
    QString title;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == QLatin1Char('&')) {
            // "&File" becomes "File" and "Save && Close" becomes "Save & Close". The second
            // ampersand is stepped over so that it is not read as a marker of its own.
            if (i + 1 < text.size() && text[i + 1] == QLatin1Char('&')) {
                title += QLatin1Char('&');
                ++i;
            }
            continue;
        }
        title += text[i];
    }
    return title.toStdString();
}

// The order of the tests matters, as the first match wins. Whole titles come before fragments:
// "Hide Toolbar" must reach "View" before the "Hide " test could claim it. All comparisons are
// case-sensitive.
std::string MenuItemManager::keyForTitle(const std::string& rawTitle) {
    const QString title = normalized(rawTitle);
    if (equalsAny(title, {"New", "Nouveau", "Neu"}))
        return "FileNew";
    if (equalsAny(title, {"Close", "Fermer", "Schließen"}))
        return "FileClose";
    if (equalsAny(title, {"Cut", "Couper", "Ausschneiden"}))
        return "EditCut";
    if (equalsAny(title, {"Find", "Rechercher", "Suchen"}))
        return "EditFind";
    if (equalsAny(title, {"Undo", "Annuler", "Wiederrufen"}))
        return "EditUndo";
    if (equalsAny(title, {"Bring All to Front", "Ramener tout au premier plan", "Alle nach vorne bringen"}))
        return "WindowBringAllToFront";
    if (equalsAny(title, {"Minimize", "Placer dans le Dock", "Im Dock ablegen"}))
        return "WindowMinimize";
    if (equalsAny(title, {"Start Dictation"}))
        return "EditStartDictation";
    if (equalsAny(title, {"Font", "Police", "Schrift"}))
        return "FormatFont";
    if (equalsAny(title, {"Text", "Texte"}))
        return "FormatText";
    if (equalsAny(title, {"Show Toolbar", "Hide Toolbar", "Afficher la barre d'outil",
                          "Symbolleiste ausblenden", "Symbolleiste einblenden"}))
        return "View";
    if (containsAny(title, {"About "}) || beginsWith(title, "À propos de ") || beginsWith(title, "Über "))
        return "About";
    // Matching a fragment also accepts titles with an ellipsis or an application name added.
    if (containsAny(title, {"Preferences", "Préférences", "Einstellungen"}))
        return "Preferences";
    if (containsAny(title, {"Hide ", "Masquer", " ausblenden"}))
        return "Hide";
    if (containsAny(title, {"Quit ", "Quitter", "Beenden"}))
        return "Quit";
    if (containsAny(title, {" Help", "Hilfe"}) || beginsWith(title, "Aide "))
        return "Help";
    if (containsAny(title, {"Start Dictation"}))
        return "EditStartDictation";
    if (containsAny(title, {"Page Setup"}))
        return "FilePrint";
    // An unrecognised title is its own key. That is how servicesGroup() finds a run headed by
    // "Services", and how a bare "Help", which lacks the blank tested for above, still ends up
    // under "Help".
    return rawTitle;
}

void MenuItemManager::scan(const QMenuBar* mainMenu) {
    menuItemGroups.clear();
    if (!mainMenu)
        return;
    for (QAction* topLevel : mainMenu->actions()) {
        QMenu* submenu = topLevel->menu();
        if (!submenu)
            continue;
        // Starts with one open run, since items before the first separator form a group too.
        std::vector<std::vector<QAction*>> runs(1);
        for (QAction* item : submenu->actions()) {
            if (item->isSeparator())
                runs.emplace_back();
            else
                runs.back().push_back(item);
        }
        for (auto& run : runs) {
            // Leading, trailing or doubled separators leave empty runs, which have no first item
            // to name them.
            if (run.empty())
                continue;
            // The key is taken before the run is moved into its group. If two runs yield the same
            // key, the later one in menu order replaces the earlier.
            const std::string key = keyForTitle(titleOf(run.front()));
            menuItemGroups[key] = std::make_shared<MenuItemGroup>(std::move(run));
        }
    }
}

void MenuItemManager::addMenuItemGroupAfterExistingGroup(const MenuItemGroup& existingGroup,
                                                         std::shared_ptr<MenuItemGroup> newGroup,
                                                         const std::string& name) {
    // Replaces an entry already filed under this name. If that entry is `existingGroup` itself,
    // the caller must hold another shared_ptr to it, as it is still read below.
    menuItemGroups[name] = newGroup;
    if (existingGroup.items().empty())
        fatal("MenuItemManager -> cannot add a group after an empty group");
    QMenu* menu = MenuItemGroup::menuOf(existingGroup.items().front());
    if (!menu)
        fatal("MenuItemManager -> the existing group's first item is in no menu");
    // Computed once, before anything is inserted. The menu comes from the group's first item, so
    // the last item has to be in the same menu for the position to hold.
    const qsizetype index = menu->actions().indexOf(existingGroup.items().back()) + 1;
    const auto& items = newGroup->items();
    // The last item first, each at the same index: they end up in their own order.
    for (auto item = items.rbegin(); item != items.rend(); ++item) {
        // With index 4 and new items A and B, B goes to 4, then A goes to 4 and pushes B to 5. The
        // action list is fetched again each time because the previous insertion changed it. No
        // separator is added between the groups.
        const auto actions = menu->actions();
        if (!(*item)->parent())
            (*item)->setParent(menu);
        menu->insertAction(index < actions.size() ? actions[index] : nullptr, *item);
    }
}
