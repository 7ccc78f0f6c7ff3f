/*
 * Turns a QAction into a menu item whose behaviour comes from closures or from a command. Both
 * constructors hook into `triggered`: a closure item ends in `buttonPressed`, while a selector
 * item hands its command to the shared application with itself as sender. Enabling is separate,
 * decided by `validateMenuItem` when a menu set up through `autoenableItems` is about to show.
 */
#include "foundation/SmartMenuItem.h"

#include "platform/qt/Application.h"

#include <QKeySequence>
#include <QMenu>

SmartMenuItem::SmartMenuItem(const std::string& title, std::function<void()> action,
                             std::function<void(QAction*)> updateAction, QObject* parent)
    : QAction(QString::fromStdString(title), parent)
    , actionFunc(std::move(action))
    , updateBeforeDisplayFunc(std::move(updateAction)) {
    connect(this, &QAction::triggered, this, [this] { buttonPressed(); });
}

SmartMenuItem::SmartMenuItem(const std::string& title, const Selector& action,
                             const std::string& keyEquivalent, QObject* parent)
    : QAction(QString::fromStdString(title), parent)
    , actionFunc([] {})
    , m_action(action) {
    if (!keyEquivalent.empty())
        setShortcut(QKeySequence(QString::fromStdString(keyEquivalent)));
    // No target: the command travels the route like any menu item's.
    connect(this, &QAction::triggered, this, [this] {
        if (Application::shared())
            Application::shared()->sendAction(*m_action, this);
    });
}

void SmartMenuItem::buttonPressed() {
    if (actionFunc)
        actionFunc();
}

void SmartMenuItem::updateBeforeDisplay() {
    if (updateBeforeDisplayFunc)
        updateBeforeDisplayFunc(this);
}

bool SmartMenuItem::validateMenuItem(QAction*) {
    if (traditionalValidateFunc)
        return traditionalValidateFunc(this);
    return true;
}

void SmartMenuItem::autoenableItems(QMenu* menu) {
    // The action list is read at each showing, so items added after this call are covered too.
    QObject::connect(menu, &QMenu::aboutToShow, menu, [menu] {
        for (QAction* action : menu->actions()) {
            // Plain actions cast to null here and keep whatever state they had.
            if (auto* item = qobject_cast<SmartMenuItem*>(action))
                item->setEnabled(item->validateMenuItem(item));
        }
    });
}
