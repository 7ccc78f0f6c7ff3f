#include "foundation/MenuPlaceHolderHelper.h"

#include "foundation/MenuItemManager.h"

#include <QAction>
#include <QMenu>

MenuPlaceHolderHelper& MenuPlaceHolderHelper::shared() {
    static MenuPlaceHolderHelper helper;
    return helper;
}

void MenuPlaceHolderHelper::registerPlaceHolder(const std::string& placeHolderKey,
                                                CreationFunc menuItemCreationFunc) {
    registry[placeHolderKey] = std::move(menuItemCreationFunc);
}

void MenuPlaceHolderHelper::replacePlaceHolders(QMenu* menu) {
    for (const auto& [key, create] : registry) {
        const auto actions = menu->actions();
        qsizetype index = -1;
        for (qsizetype i = 0; i < actions.size(); ++i) {
            if (MenuItemManager::titleOf(actions[i]) == key) {
                index = i;
                break;
            }
        }
        if (index < 0)
            continue;
        QAction* placeHolder = actions[index];
        QAction* replacement = create();
        menu->removeAction(placeHolder);
        if (!replacement->parent())
            replacement->setParent(menu);
        const auto remaining = menu->actions();
        menu->insertAction(index < remaining.size() ? remaining[index] : nullptr, replacement);
        if (placeHolder->parent() == menu)
            placeHolder->deleteLater();
    }
}
