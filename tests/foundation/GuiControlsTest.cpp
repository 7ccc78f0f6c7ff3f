/*
 * Tests the menu items, number fields, labels and buttons that carry AppKit behaviour over to Qt
 * widgets. For the integer field, a formatter doubles as the validator for typing and holds the
 * bounds for the arrow keys, and commands arrive either as key presses or by selector name. The
 * menu item tests follow the closures for action, update and validation from the item up to the
 * menu that enables it. Most checks read the widget's state straight after a call, without showing
 * a window.
 */
#include "foundation/IntegerTextField.h"
#include "foundation/IntegerValidatingNumberFormatter.h"
#include "foundation/PopUpButton.h"
#include "foundation/SectionHeaderMenuItem.h"
#include "foundation/SmartMenuItem.h"
#include "foundation/TextField.h"
#include "foundation/ViewWithInstrinsicSize.h"

#include "platform/layout/LayoutView.h"

#include <QMenu>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {

TEST(SmartMenuItem, ChosenItemRunsItsActionAndValidationDecidesEnabling) {
    int ran = 0;
    QMenu menu;
    // Makes the menu validate its items when it is about to show; the effect is seen at the end of
    // the test.
    SmartMenuItem::autoenableItems(&menu);
    QAction* updated = nullptr;
    auto* free = new SmartMenuItem(
        "Always", [&] { ++ran; }, [&](QAction* item) { updated = item; }, &menu);
    auto* guarded = new SmartMenuItem(
        "Never", [] {}, nullptr, &menu);
    QAction* askedAbout = nullptr;
    guarded->traditionalValidateFunc = [&](QAction* item) {
        askedAbout = item;
        return false;
    };
    menu.addAction(free);
    menu.addAction(guarded);

    free->trigger();
    EXPECT_EQ(ran, 1);
    free->updateBeforeDisplay();
    EXPECT_EQ(updated, free);
    EXPECT_TRUE(free->validateMenuItem(nullptr));
    // Another item is passed in on purpose: the closure still receives the item that owns it.
    EXPECT_FALSE(guarded->validateMenuItem(free));
    EXPECT_EQ(askedAbout, guarded); // always asked about itself

    // Raises the signal directly, so the enabling runs without a menu opening on screen.
    QMetaObject::invokeMethod(&menu, "aboutToShow");
    EXPECT_TRUE(free->isEnabled());
    EXPECT_FALSE(guarded->isEnabled());
}

TEST(SmartMenuItem, ItemMadeWithACommandHasANoOpAction) {
    SmartMenuItem item("Take a Break Now", Selector("takeBreakNow:"), "Ctrl+B");
    ASSERT_TRUE(item.actionFunc);
    item.actionFunc();
    EXPECT_EQ(item.action(), Selector("takeBreakNow:"));
    EXPECT_FALSE(item.updateBeforeDisplayFunc);
    EXPECT_FALSE(item.traditionalValidateFunc);
    item.trigger(); // no application object: the command goes nowhere
}

TEST(SectionHeaderMenuItem, IsADisabledHeaderInTheMenuFontOfItsSize) {
    // The second argument selects the size: 0 gives 13 pixels, 1 gives 11 and 2 gives 9.
    SectionHeaderMenuItem small("Shortcuts", 1);
    EXPECT_TRUE(small.isSectionHeader());
    EXPECT_FALSE(small.isEnabled());
    EXPECT_EQ(small.font().pixelSize(), 11);
    EXPECT_EQ(SectionHeaderMenuItem("Mini", 2).font().pixelSize(), 9);
    EXPECT_EQ(SectionHeaderMenuItem("Regular", 0).font().pixelSize(), 13);
}

TEST(IntegerValidatingNumberFormatter, PartialStringTable) {
    IntegerValidatingNumberFormatter formatter;
    EXPECT_EQ(formatter.minimum(), 0);
    // The maximum is optional and starts out unset, while the minimum starts at 0.
    EXPECT_FALSE(formatter.maximum());
    // Text passes when it is empty or is one whole number with an optional sign that fits in 64
    // signed bits. The last two rows are the ends of that range; 12345678901234567890 lies beyond
    // it.
    struct Row {
        const char* text;
        bool valid;
    } rows[] = {
        {"", true},
        {"7", true},
        {"+7", true},
        {"-3", true},
        {"+", false},
        {"-", false},
        {"7a", false},
        {" 7", false},
        {"7 ", false},
        {"1,000", false},
        {"12345678901234567890", false},
        {"9223372036854775807", true},
        {"-9223372036854775808", true},
    };
    for (const auto& row : rows)
        EXPECT_EQ(formatter.isPartialStringValid(row.text), row.valid) << '"' << row.text << '"';
    formatter.setMaximum(10);
    // The value is compared, not the length: 11 and 10 both have two digits, and only 10 is within
    // the limit.
    EXPECT_FALSE(formatter.isPartialStringValid("11"));
    EXPECT_TRUE(formatter.isPartialStringValid("10"));
    EXPECT_TRUE(formatter.isPartialStringValid("-50")); // the minimum is not applied here
}

TEST(IntegerTextField, ArrowsStepWithinTheBoundsAndTypingIsChecked) {
    std::unique_ptr<IntegerTextField> field(TextField::integerTextField(5));
    EXPECT_EQ(field->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
    EXPECT_EQ(field->validator(), field->numberFormatter());
    EXPECT_FALSE(field->doCommandBySelector("moveUp:")); // no maximum: not handled
    // With the default minimum of 0, five presses take 5 down to 0 and the sixth changes nothing.
    for (int expected : {4, 3, 2, 1, 0, 0}) {
        QTest::keyClick(field.get(), Qt::Key_Down);
        EXPECT_EQ(field->integerValue(), expected);
    }
    field->numberFormatter()->setMaximum(10);
    field->setIntegerValue(10);
    // With a maximum set, the command counts as handled even when the value is already there and
    // cannot rise.
    EXPECT_TRUE(field->doCommandBySelector("moveUp:"));
    EXPECT_EQ(field->integerValue(), 10);

    field->numberFormatter()->setMaximum(100);
    field->clear();
    // The keys are judged one at a time: 1 is kept, 1x is refused, and the 2 then makes 12.
    QTest::keyClicks(field.get(), "1x2");
    EXPECT_EQ(field->stringValue(), "12"); // the x is refused while typing
    QTest::keyClicks(field.get(), "3");
    EXPECT_EQ(field->stringValue(), "12"); // 123 exceeds the maximum of 100
}

TEST(IntegerTextField, ArrowsStopAtTheEndsOfTheFieldsRange) {
    // The field shows 32-bit values; bounds beyond them end stepping at the 32-bit ends.
    constexpr int64_t int32Max = std::numeric_limits<int32_t>::max();
    constexpr int64_t int32Min = std::numeric_limits<int32_t>::min();
    struct Row {
        const char* name;
        int64_t initial, min, max;
        Qt::Key key;
        int64_t expected;
    } rows[] = {
        {"up at the 32-bit end", int32Max, 0, std::numeric_limits<int64_t>::max(), Qt::Key_Up, int32Max},
        {"up to the 32-bit end", int32Max - 1, 0, int64_t(1) << 40, Qt::Key_Up, int32Max},
        {"down at the 32-bit end", int32Min, std::numeric_limits<int64_t>::min(), 0, Qt::Key_Down, int32Min},
        {"down to the 32-bit end", int32Min + 1, -(int64_t(1) << 40), 0, Qt::Key_Down, int32Min},
        {"up inside the bounds", 7, 0, 8, Qt::Key_Up, 8},
        {"down inside the bounds", 1, 0, 8, Qt::Key_Down, 0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        std::unique_ptr<IntegerTextField> field(TextField::integerTextField(row.initial, row.min, row.max));
        int changes = 0;
        field->callsReturnKeyFunctionOnTextHasChanged = true;
        field->returnKeyActionFunction = [&] { ++changes; };
        QTest::keyClick(field.get(), row.key);
        // The second press shows that the value stays at its end instead of wrapping or running
        // past it.
        QTest::keyClick(field.get(), row.key);
        EXPECT_EQ(field->integerValue(), row.expected);
        // A press that moves nothing does not run the action. From 7 with a maximum of 8, two
        // presses make one change; from the 32-bit maximum they make none.
        EXPECT_EQ(changes, row.initial == row.expected ? 0 : 1);
    }
}

TEST(IntegerTextField, ReturnRaisesToTheMinimumThenRunsTheAction) {
    std::unique_ptr<IntegerTextField> field(TextField::integerTextField(-4, 0, 100));
    EXPECT_EQ(field->integerValue(), -4);                       // not clamped at creation
    EXPECT_FALSE(field->doCommandBySelector("insertNewline:")); // no action: the platform's handling
    int actions = 0;
    // Starts at a value the field never holds here, so an action that did not run cannot pass for
    // one that saw 0.
    int valueSeen = 99;
    field->returnKeyActionFunction = [&] {
        ++actions;
        valueSeen = field->integerValue();
    };
    QTest::keyClick(field.get(), Qt::Key_Return);
    EXPECT_EQ(actions, 1);
    // The action sees 0 and not -4, so the value is raised before the action is called.
    EXPECT_EQ(valueSeen, 0);
    EXPECT_FALSE(field->doCommandBySelector("moveLeft:"));
}

TEST(IntegerTextField, ActionOnEveryChangeWhenAsked) {
    std::unique_ptr<IntegerTextField> field(TextField::integerTextField(1, 0, 99));
    int actions = 0;
    field->returnKeyActionFunction = [&] { ++actions; };
    QTest::keyClick(field.get(), Qt::Key_Up);
    // Without the flag a step changes the value from 1 to 2 silently; the action is kept for
    // Return.
    EXPECT_EQ(actions, 0);
    field->callsReturnKeyFunctionOnTextHasChanged = true;
    QTest::keyClick(field.get(), Qt::Key_Up);
    QTest::keyClick(field.get(), Qt::Key_Down);
    EXPECT_EQ(actions, 2);
    // The field shows 2 here, so typing 4 after it gives 24, which the maximum of 99 allows.
    field->setCursorPosition(1);
    QTest::keyClicks(field.get(), "4");
    EXPECT_EQ(actions, 3);
    // A formatter installed later bounds only the arrows.
    field->installFormatter(0, 2);
    field->setIntegerValue(2);
    // Stepping at the new maximum of 2 still reports success, though the value does not move.
    EXPECT_TRUE(field->increment());
    EXPECT_EQ(field->integerValue(), 2);
    // The new formatter is not made the validator, so what may be typed is not governed by the new
    // bounds.
    EXPECT_EQ(field->validator() == field->numberFormatter(), false);
}

TEST(TextField, StandardLabelIsAPlainSingleLineLabel) {
    std::unique_ptr<TextField> label(TextField::standardLabel("Take a Break Now:"));
    EXPECT_EQ(label->stringValue(), "Take a Break Now:");
    EXPECT_TRUE(label->usesSingleLineMode());
    EXPECT_FALSE(label->isEditable());
    EXPECT_FALSE(label->isSelectable());
    EXPECT_FALSE(label->isBordered());
    EXPECT_FALSE(label->isBezeled());
    EXPECT_FALSE(label->backgroundColor().has_value());
    EXPECT_EQ(label->geometry(), QRect(0, 0, 0, 0));
    // The label opts out of constraints made from its frame, which is empty, so its size comes
    // from its contents.
    EXPECT_FALSE(LayoutView::of(label.get())->translatesAutoresizingMaskIntoConstraints());
    // Its natural width follows its text.
    const int shortWidth = label->sizeHint().width();
    label->setStringValue("Take a Break Now: and a much longer text");
    EXPECT_GT(label->sizeHint().width(), shortWidth);
    // The two modifiers return the label itself, which is why calls on them can be chained.
    EXPECT_FALSE(label->useMultiLineMode().usesSingleLineMode());
    EXPECT_EQ(label->rightAligned().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
}

TEST(ViewWithInstrinsicSize, ReportsTheSizeOfItsFrame) {
    ViewWithInstrinsicSize view(QRect(10, 20, 120, 40));
    EXPECT_EQ(view.intrinsicContentSize(), QSize(120, 40));
    EXPECT_EQ(LayoutView::of(&view)->intrinsicContentSize(), QSizeF(120, 40));
    // The size is taken at construction, so resizing the widget later leaves the reported 120 by
    // 40 as it was.
    view.resize(300, 300);
    EXPECT_EQ(LayoutView::of(&view)->intrinsicContentSize(), QSizeF(120, 40));
}

TEST(PopUpButton, StandardPullDownShowsItsTitleItem) {
    std::unique_ptr<PopUpButton> button(PopUpButton::standardPullDownButton("Actions"));
    EXPECT_TRUE(button->pullsDown());
    // The title is itself item 0, so the first real choice added has index 1 and the button keeps
    // showing the title.
    EXPECT_EQ(button->numberOfItems(), 1);
    EXPECT_EQ(button->itemTitleAtIndex(0), "Actions");
    EXPECT_EQ(button->text(), "Actions");
    button->addItemWithTitle("Copy");
    EXPECT_EQ(button->numberOfItems(), 2);
    EXPECT_EQ(button->text(), "Actions");
}

} // namespace
