#pragma once

#include "toolkit/PushButtonBrick.h"

#include <QFont>
#include <QPointer>

#include <functional>
#include <string>

#include <QMenu>

// A push button with a disclosure bezel that looks like a combo box and pops
// up its own menu of closure-driven items, optionally under section headers.
// Choosing an item reports its title unless the item has an action of its own.
class FakeComboBoxButtonBrick : public PushButtonBrick {
    Q_OBJECT
public:
    // The original platform's push-disclosure bezel style.
    static constexpr int pushDisclosureBezelStyle = 14;

    // The fonts of items at the three sizes, made on first use.
    static const QFont& regularFont();
    static const QFont& smallFont();
    static const QFont& miniFont();

    // An untitled button with an empty menu; a click shows the menu.
    static FakeComboBoxButtonBrick* create();

    // Called with the title and the item of every chosen item without an action of its own.
    std::function<void(const std::string&, QAction*)> menuItemFunc;

    QMenu* buttonMenu() const { return m_menu; }
    // Pops the menu up at the button's origin; nothing when the button is not shown.
    void showMenu(QObject* sender);
    // A new empty menu in place of the old one.
    void removeAllItems();
    // An item at the end of the menu, in the font of the button's size
    // (small and mini only); it runs `customAction` when given, else reports its title.
    QAction* addItem(const std::string& title, std::function<void()> customAction = {});
    // A header in the small menu font, whatever the button's size.
    QAction* addSectionHeader(const std::string& title);
    void triggerAction(const std::string& string, QAction* item);

    // Where `showMenu` last popped the menu up, in screen coordinates.
    QPoint lastMenuLocation() const { return m_lastMenuLocation; }

protected:
    FakeComboBoxButtonBrick();
    friend class PushButtonBrick;

private:
    QPointer<QMenu> m_menu;
    QPoint m_lastMenuLocation;
};
