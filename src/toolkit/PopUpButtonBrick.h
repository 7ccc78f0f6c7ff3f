#pragma once

#include "toolkit/BrickType.h"

#include "foundation/PopUpButton.h"

#include <QPointer>

#include <functional>
#include <memory>

class QAction;
class QMenu;
template<class T>
class PopUpButtonBrickBinding;

// A pop-up button (a choice among the items of its menu) that does not pull
// down. It shows the chosen item, and it is the delegate of its own menu:
// before the menu opens it calls its press closure and lets every
// closure-driven item of the menu bring itself up to date.
class PopUpButtonBrick : public PopUpButton, public BrickType {
    Q_OBJECT
public:
    explicit PopUpButtonBrick(QWidget* parent = nullptr);

    // Pop-up bricks are made in code only: this stops the program.
    [[noreturn]] static void initWithCoder();

    // Called each time the menu is about to open.
    std::function<void()> buttonPressFunction;

    // Menu items are not enabled automatically.
    bool autoenablesItems() const { return m_autoenablesItems; }
    void setAutoenablesItems(bool value) { m_autoenablesItems = value; }

    // The chosen item (none before the first choice), which the button shows.
    QAction* selectedItem() const { return m_selectedItem; }
    int indexOfSelectedItem() const;
    void selectItem(QAction* item);
    // Selects the first item with the tag; answers whether there was one (else nothing changes).
    bool selectItemWithTag(int tag);

    // A binding of this brick and the enumeration variable, not yet active
    // (defined with PopUpButtonBrickBinding).
    template<class T, class Variable>
    std::shared_ptr<PopUpButtonBrickBinding<T>> bind(std::shared_ptr<Variable> variable);

    // The press closure, then the update closure of every top-level smart item.
    virtual void menuWillOpen(QMenu* menu);

    // The control size, then the menu font of that size.
    PopUpButtonBrick& small() override;
    PopUpButtonBrick& mini() override;

private:
    bool m_autoenablesItems = false;
    QPointer<QAction> m_selectedItem;
};
