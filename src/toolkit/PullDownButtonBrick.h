#pragma once

#include "toolkit/BrickType.h"

#include "foundation/PopUpButton.h"
#include "platform/core/Image.h"

#include <functional>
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

    // Called each time the menu is about to open.
    std::function<void()> buttonPressFunction;

    // Menu items are not enabled automatically.
    bool autoenablesItems() const { return m_autoenablesItems; }
    void setAutoenablesItems(bool value) { m_autoenablesItems = value; }

    // The control size, then the system font of that size.
    PullDownButtonBrick& small() override;
    PullDownButtonBrick& mini() override;

private:
    void setUp();
    void menuWillOpen();

    bool m_autoenablesItems = false;
};
