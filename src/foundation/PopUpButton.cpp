#include "foundation/PopUpButton.h"

#include "platform/layout/LayoutView.h"

#include <QMenu>

PopUpButton::PopUpButton(QWidget* parent)
    : QPushButton(parent)
    , m_menu(new QMenu(this)) {
    setMenu(m_menu);
}

PopUpButton* PopUpButton::standardPullDownButton(const std::string& title) {
    auto* button = new PopUpButton();
    button->setGeometry(0, 0, 0, 0);
    LayoutView::of(button)->setTranslatesAutoresizingMaskIntoConstraints(false);
    button->setTitle(title);
    button->setPullsDown(true);
    button->addItemWithTitle(title);
    return button;
}

void PopUpButton::setPullsDown(bool value) {
    m_pullsDown = value;
    updateTitle();
}

void PopUpButton::setTitle(const std::string& title) {
    m_title = title;
    setText(QString::fromStdString(title));
}

void PopUpButton::addItemWithTitle(const std::string& title) {
    m_menu->addAction(QString::fromStdString(title));
    updateTitle();
}

int PopUpButton::numberOfItems() const {
    return int(m_menu->actions().size());
}

std::string PopUpButton::itemTitleAtIndex(int index) const {
    const auto actions = m_menu->actions();
    if (index < 0 || index >= actions.size())
        return {};
    return actions[index]->text().toStdString();
}

void PopUpButton::updateTitle() {
    // A pull-down shows its first item as its title, not in the opened menu.
    const auto actions = m_menu->actions();
    for (int i = 0; i < actions.size(); ++i)
        actions[i]->setVisible(!(m_pullsDown && i == 0));
    if (m_pullsDown && !actions.isEmpty())
        setText(actions.first()->text());
}
