#pragma once

#include "toolkit/BrickType.h"

#include "foundation/PopUpButton.h"
#include "platform/core/Image.h"

#include <functional>

class QMenu;
#include <string>

// A pull-down button: a button that opens its menu. Its first item is not a
// choice but what the button shows (a title or an image). It is the delegate
// of its own menu.
class PullDownButtonBrick : public PopUpButton, public BrickType {
    Q_OBJECT
public:
    // Shows `title` through a first item with that title.
    explicit PullDownButtonBrick(const std::string& title);
    // Shows `image`: the title is empty, the first item has the image and an empty title.
    explicit PullDownButtonBrick(const Image& image);

    // Pull-down bricks are made in code only: this stops the program.
    [[noreturn]] static void initWithCoder();

    // Called each time the menu is about to open.
    std::function<void()> buttonPressFunction;

    // Off for a brick made with a title; a brick made with an image keeps the default (on).
    bool autoenablesItems() const { return m_autoenablesItems; }
    void setAutoenablesItems(bool value) { m_autoenablesItems = value; }

    // The press closure, then the update closure of every smart item of the
    // menu, each item's submenu (with its own press call) right after the item.
    virtual void menuWillOpen(QMenu* menu);

    // The control size, then the system font of that size.
    PullDownButtonBrick& regular();
    PullDownButtonBrick& small() override;
    PullDownButtonBrick& mini() override;

private:
    void setUp();

    bool m_autoenablesItems = false;
};
