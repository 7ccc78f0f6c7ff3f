/*
 * Drives a ComboBoxBrick through its public calls and its data source, then checks what the rows
 * report and what a bound string variable receives. Rows are added first, and titles,
 * selectability and font sizes are read back by row index. The binding test needs activate()
 * before the variable's text appears in the box; after that, changes travel both ways. The death
 * test covers an index that has no row and the coder initializer.
 */
#include "toolkit/ComboBoxBrick.h"
#include "toolkit/ComboBoxBrickBinding.h"
#include "toolkit/ComboBoxBrickDataSourceAndTableViewDelegate.h"
#include "toolkit/ControlSize.h"

#include "foundation/StraightReadWriteVariable.h"

#include "KeyPresses.h"

#include <QFont>
#include <QLineEdit>

#include <gtest/gtest.h>

namespace {

int fontSizeOfRow(const ComboBoxBrick& box, int row) {
    return box.dataSource().data(box.dataSource().index(row), Qt::FontRole).value<QFont>().pixelSize();
}

TEST(ComboBoxBrickTest, HeadersAreShownButCannotBeChosen) {
    ComboBoxBrick box;
    box.addSectionHeader(std::nullopt, "Recent");
    box.addItem(std::nullopt, "Alpha", true, false);
    box.addItem("beta-id", "Beta", true, true);
    ASSERT_EQ(box.count(), 3);
    const auto& list = box.dataSource().internalList();
    // Without an identifier the internal title falls back to the shown title; with one, the
    // identifier is stored and itemText() still gives "Beta".
    EXPECT_EQ(list[1].internalTitle, "Alpha");
    EXPECT_EQ(list[2].internalTitle, "beta-id");
    EXPECT_FALSE(box.dataSource().shouldSelectRow(0));
    EXPECT_FALSE(box.dataSource().flags(box.dataSource().index(0)) & Qt::ItemIsSelectable);
    EXPECT_TRUE(box.dataSource().shouldSelectRow(1));
    EXPECT_EQ(box.itemText(2), "Beta");

    // Headers are one size smaller than the box, but never below mini.
    EXPECT_EQ(fontSizeOfRow(box, 0), 11);
    EXPECT_EQ(fontSizeOfRow(box, 1), 13);
    box.mini();
    // The header stops at 9, the same as the item, because mini has no smaller size to step down
    // to.
    EXPECT_EQ(fontSizeOfRow(box, 0), 9);
    EXPECT_EQ(fontSizeOfRow(box, 1), 9);

    box.removeAllItems();
    EXPECT_EQ(box.count(), 0);
    EXPECT_TRUE(box.dataSource().internalList().empty());
}

TEST(ComboBoxBrickTest, TheBoundVariableFollowsEveryKeystrokeAndEveryChoice) {
    ComboBoxBrick box;
    box.addItem(std::nullopt, "Alpha", true, false);
    auto variable = StraightReadWriteVariable<std::string>::create("start");
    ComboBoxBrickBinding::create(&box, variable)->activate();
    EXPECT_EQ(box.stringValue(), "start");
    box.lineEdit()->setFocus();
    pressKey(box.lineEdit(), Qt::Key_X);
    EXPECT_EQ(variable->value(), "startx");
    variable->setValue("typed elsewhere");
    EXPECT_EQ(box.stringValue(), "typed elsewhere");
    box.setCurrentIndex(0);
    // QComboBox emits activated for a user's choice but not for setCurrentIndex(), so the signal
    // is sent by hand.
    emit box.activated(0);
    EXPECT_EQ(variable->value(), "Alpha");
}

TEST(ComboBoxBrickDeathTest, AnEntryOutsideTheListStopsTheProgram) {
    ComboBoxBrick box;
    EXPECT_DEATH(box.dataSource().objectValueForItemAt(0), "out of range");
    EXPECT_DEATH(ComboBoxBrick::initWithCoder(), "Fatal error");
}

} // namespace
