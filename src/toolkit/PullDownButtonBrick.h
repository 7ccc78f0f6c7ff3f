#pragma once

#include "toolkit/BrickType.h"

#include <QIcon>
#include <QPushButton>

#include <functional>
#include <string>

class QMenu;

// A pull-down button: a button that opens its menu. Its first item is not a
// choice but what the button shows (a title or an image).
class PullDownButtonBrick : public QPushButton, public BrickType {
    Q_OBJECT
public:
    // Shows `title` through a first item with that title.
    explicit PullDownButtonBrick(const std::string& title);
    // Shows `image`: the title is empty, the first item has the image and an empty title.
    explicit PullDownButtonBrick(const QIcon& image);

    // Called each time the menu is about to open.
    std::function<void()> buttonPressFunction;

    bool pullsDown() const { return true; }
    bool autoenablesItems() const { return m_autoenablesItems; }
    void setAutoenablesItems(bool value) { m_autoenablesItems = value; }

    // Adds an item with the title to the menu; the first one is the button's title.
    void addItemWithTitle(const std::string& title);
    int numberOfItems() const;
    std::string itemTitle(int index) const;

    PullDownButtonBrick& small() override;
    PullDownButtonBrick& mini() override;

private:
    void setUp();
    void menuAboutToShow();

    QMenu* m_menu = nullptr;
    bool m_autoenablesItems = false;
};
