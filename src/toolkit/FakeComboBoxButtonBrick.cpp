/*
 * Fills a button's pop-up menu and routes each choice to a closure. A press pops up the current
 * menu; the chosen item runs its own action or goes through triggerAction to menuItemFunc. Items
 * join whichever menu is current, so those added before removeAllItems do not carry over.
 */
#include "toolkit/FakeComboBoxButtonBrick.h"

#include "toolkit/ControlSize.h"

#include "foundation/SectionHeaderMenuItem.h"
#include "foundation/SmartMenuItem.h"

#include <QMenu>

const QFont& FakeComboBoxButtonBrick::regularFont() {
    static const QFont font = systemFontOfSize(systemFontSizeForControlSize(ControlSize::regular));
    return font;
}

const QFont& FakeComboBoxButtonBrick::smallFont() {
    static const QFont font = systemFontOfSize(systemFontSizeForControlSize(ControlSize::small));
    return font;
}

const QFont& FakeComboBoxButtonBrick::miniFont() {
    static const QFont font = systemFontOfSize(systemFontSizeForControlSize(ControlSize::mini));
    return font;
}

FakeComboBoxButtonBrick* FakeComboBoxButtonBrick::create() {
    return new FakeComboBoxButtonBrick();
}

FakeComboBoxButtonBrick::FakeComboBoxButtonBrick()
    : m_menu(new QMenu(this)) {
    buttonPressFunction = [this] { showMenu(this); };
    setText(QString());
    setBezelStyle(pushDisclosureBezelStyle);
}

void FakeComboBoxButtonBrick::showMenu(QObject*) {
    if (!m_menu || !isVisible())
        return;
    // The button's top-left corner in screen coordinates: a button at (200, 300) opens its menu
    // there, over itself rather than below.
    m_lastMenuLocation = mapToGlobal(QPoint(0, 0));
    m_menu->popup(m_lastMenuLocation);
}

void FakeComboBoxButtonBrick::removeAllItems() {
    delete m_menu;
    m_menu = new QMenu(this);
}

QAction* FakeComboBoxButtonBrick::addItem(const std::string& title, std::function<void()> customAction) {
    // The size is read once per item, so set it before adding items; a later change does not alter
    // their fonts.
    const ControlSize size = controlSize(this);
    auto* item = new SmartMenuItem(
        title, [] {}, nullptr, m_menu);
    if (size == ControlSize::mini)
        item->setFont(miniFont());
    else if (size == ControlSize::small)
        item->setFont(smallFont());
    if (customAction) {
        item->actionFunc = std::move(customAction);
    } else {
        // The guarded pointer turns a choice into a no-op once the button is gone. menuItemFunc is
        // looked up at the time of the choice, so it may be set after the items are added.
        QPointer<FakeComboBoxButtonBrick> button(this);
        item->actionFunc = [button, title, item] {
            if (button)
                button->triggerAction(title, item);
        };
    }
    if (m_menu)
        m_menu->addAction(item);
    return item;
}

QAction* FakeComboBoxButtonBrick::addSectionHeader(const std::string& title) {
    auto* header = new SectionHeaderMenuItem(title, static_cast<int>(ControlSize::small), m_menu);
    m_menu->addAction(header);
    return header;
}

void FakeComboBoxButtonBrick::triggerAction(const std::string& string, QAction* item) {
    if (menuItemFunc)
        menuItemFunc(string, item);
}
