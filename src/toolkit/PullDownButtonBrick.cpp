#include "toolkit/PullDownButtonBrick.h"

#include "toolkit/ControlSize.h"

#include "platform/layout/LayoutView.h"

#include <QMenu>

PullDownButtonBrick::PullDownButtonBrick(const std::string& title) {
    setUp();
    addItemWithTitle(title);
}

PullDownButtonBrick::PullDownButtonBrick(const QIcon& image) {
    setUp();
    setText(QString());
    setIcon(image);
    // The first item of a pull-down stands for the button; the menu does not list it.
    m_menu->addAction(image, QString())->setVisible(false);
}

void PullDownButtonBrick::setUp() {
    setGeometry(0, 0, 0, 0);
    LayoutView::of(this)->setTranslatesAutoresizingMaskIntoConstraints(false);
    m_menu = new QMenu(this);
    setMenu(m_menu);
    connect(m_menu, &QMenu::aboutToShow, this, &PullDownButtonBrick::menuAboutToShow);
}

void PullDownButtonBrick::menuAboutToShow() {
    if (buttonPressFunction)
        buttonPressFunction();
}

void PullDownButtonBrick::addItemWithTitle(const std::string& title) {
    const QString text = QString::fromStdString(title);
    QAction* item = m_menu->addAction(text);
    if (m_menu->actions().size() == 1) {
        // The first item of a pull-down stands for the button; the menu does not list it.
        item->setVisible(false);
        setText(text);
    }
}

int PullDownButtonBrick::numberOfItems() const {
    return static_cast<int>(m_menu->actions().size());
}

std::string PullDownButtonBrick::itemTitle(int index) const {
    const auto actions = m_menu->actions();
    if (index < 0 || index >= actions.size())
        return {};
    return actions[index]->text().toStdString();
}

PullDownButtonBrick& PullDownButtonBrick::small() {
    setControlSizeAndSystemFont(this, ControlSize::small);
    return *this;
}

PullDownButtonBrick& PullDownButtonBrick::mini() {
    setControlSizeAndSystemFont(this, ControlSize::mini);
    return *this;
}
