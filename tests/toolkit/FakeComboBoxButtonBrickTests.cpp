/*
 * Checks a button that opens a menu and imitates a combo box. A chosen item either runs the action
 * it was given or sends its title to the bound variable, and nothing flows back into the button's
 * title. The remaining tests cover item fonts, which depend on the size in force when the item is
 * added, and where the menu opens. create() hands back a raw pointer, which each test puts in a
 * unique_ptr.
 */
#include "toolkit/ControlSize.h"
#include "toolkit/FakeComboBoxButtonBrick.h"
#include "toolkit/FakeComboBoxButtonBrickStringBinding.h"

#include "foundation/StraightReadWriteVariable.h"

#include <QMenu>

#include <gtest/gtest.h>

#include <memory>

namespace {

TEST(FakeComboBoxButtonBrickTest, ItemsReportTheirTitlesUnlessTheyHaveTheirOwnAction) {
    std::unique_ptr<FakeComboBoxButtonBrick> button(FakeComboBoxButtonBrick::create());
    EXPECT_EQ(button->text(), "");
    EXPECT_EQ(button->bezelStyle(), FakeComboBoxButtonBrick::pushDisclosureBezelStyle);
    auto variable = StraightReadWriteVariable<std::string>::create("");
    FakeComboBoxButtonBrickStringBinding::create(button.get(), variable)->activate();
    int own = 0;
    QAction* plain = button->addItem("Plain");
    QAction* custom = button->addItem("Custom", [&] { ++own; });
    plain->trigger();
    EXPECT_EQ(variable->value(), "Plain");
    custom->trigger();
    EXPECT_EQ(own, 1);
    // The item's own action replaced the report, so the variable keeps the title chosen before.
    EXPECT_EQ(variable->value(), "Plain");
    EXPECT_EQ(button->text(), ""); // one way: the title does not follow
}

TEST(FakeComboBoxButtonBrickTest, ItemFontsFollowTheSizeAndHeadersAreAlwaysSmall) {
    std::unique_ptr<FakeComboBoxButtonBrick> button(FakeComboBoxButtonBrick::create());
    QAction* regular = button->addItem("Regular");
    QAction* header = button->addSectionHeader("Header");
    button->mini();
    QAction* mini = button->addItem("Mini");
    // This item was added before mini() and keeps the default font. The size is applied as items
    // are added, so it must be set first to affect them.
    EXPECT_EQ(regular->font(), QFont());
    EXPECT_EQ(mini->font().pixelSize(), 9);
    EXPECT_EQ(header->font().pixelSize(), 11);
    button->removeAllItems();
    EXPECT_TRUE(button->buttonMenu()->actions().isEmpty());
}

TEST(FakeComboBoxButtonBrickTest, AClickPopsTheMenuUpAtTheOriginOnlyWhenShown) {
    std::unique_ptr<FakeComboBoxButtonBrick> button(FakeComboBoxButtonBrick::create());
    button->addItem("One");
    button->click(); // not shown: nothing
    EXPECT_FALSE(button->buttonMenu()->isVisible());
    // Moves the button away from the screen's corner, so that its origin in global coordinates
    // differs from (0, 0).
    button->move(40, 30);
    button->resize(120, 24);
    button->show();
    button->click();
    EXPECT_EQ(button->lastMenuLocation(), button->mapToGlobal(QPoint(0, 0)));
    EXPECT_TRUE(button->buttonMenu()->isVisible());
    // An open popup takes mouse and keyboard input, so it is closed before the button goes away.
    button->buttonMenu()->hide();
}

} // namespace
