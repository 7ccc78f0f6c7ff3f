#pragma once

#include <QPushButton>

#include <string>

class QMenu;

// A button with a menu of items: a pop-up shows the chosen item; a pull-down
// shows its first item as its title and opens the rest.
class PopUpButton : public QPushButton {
    Q_OBJECT
public:
    explicit PopUpButton(QWidget* parent = nullptr);

    // Zero frame, sized by constraints, pulling down, titled by a first item.
    static PopUpButton* standardPullDownButton(const std::string& title);

    bool pullsDown() const { return m_pullsDown; }
    void setPullsDown(bool value);

    std::string title() const { return text().toStdString(); }
    void setTitle(const std::string& title);
    void addItemWithTitle(const std::string& title);
    int numberOfItems() const;
    std::string itemTitleAtIndex(int index) const;
    QMenu* itemMenu() const { return m_menu; }

private:
    void updateTitle();

    QMenu* m_menu;
    bool m_pullsDown = false;
    std::string m_title;
};
