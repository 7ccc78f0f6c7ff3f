#pragma once

#include "toolkit/BrickType.h"

#include "foundation/PopUpButton.h"

#include <functional>

// A pop-up button (a choice among the items of its menu) that does not pull
// down. It is the delegate of its own menu.
class PopUpButtonBrick : public PopUpButton, public BrickType {
    Q_OBJECT
public:
    explicit PopUpButtonBrick(QWidget* parent = nullptr);

    // Called each time the menu is about to open.
    std::function<void()> buttonPressFunction;

    // Menu items are not enabled automatically.
    bool autoenablesItems() const { return m_autoenablesItems; }
    void setAutoenablesItems(bool value) { m_autoenablesItems = value; }

    // The control size, then the menu font of that size.
    PopUpButtonBrick& small() override;
    PopUpButtonBrick& mini() override;

private:
    void menuWillOpen();

    bool m_autoenablesItems = false;
};
