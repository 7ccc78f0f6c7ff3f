#pragma once

#include "platform/core/Object.h"
#include "platform/core/Selector.h"

#include <QAction>

#include <functional>
#include <optional>
#include <string>

class QMenu;

// A menu item driven by closures: `actionFunc` runs when it is chosen, the
// owner calls `updateBeforeDisplay` before its menu shows, and
// `traditionalValidateFunc` decides whether it is enabled (enabled without one).
class SmartMenuItem : public QAction, public Object {
    Q_OBJECT
public:
    SmartMenuItem(const std::string& title, std::function<void()> action,
                  std::function<void(QAction*)> updateAction = nullptr, QObject* parent = nullptr);
    // An item whose action is a command sent along the command route; its
    // own action does nothing.
    SmartMenuItem(const std::string& title, const Selector& action, const std::string& keyEquivalent,
                  QObject* parent = nullptr);

    std::function<void()> actionFunc;
    std::function<void(QAction*)> updateBeforeDisplayFunc;
    std::function<bool(QAction*)> traditionalValidateFunc;

    virtual void buttonPressed();
    virtual void updateBeforeDisplay();
    virtual bool validateMenuItem(QAction* item);

    // The command of an item made with a selector.
    const std::optional<Selector>& action() const { return m_action; }

    // Lets `menu` enable its items automatically: before it shows, every
    // smart item in it is enabled or disabled by its validation.
    static void autoenableItems(QMenu* menu);

private:
    std::optional<Selector> m_action;
};
