/*
 * Drives text fields with simulated key presses and checks which of their closures run, in what
 * order, and what is left to the field's own handling. The binding tests build on those closures:
 * activation shows the variable's value, an edit writes it back, and a write to the variable
 * rewrites the field. Text set in code does not run the text closures, so showing a value is not
 * taken for typing.
 */
#include "toolkit/IntegerTextFieldBinding.h"
#include "toolkit/SmartTextField.h"
#include "toolkit/TextFieldBinding.h"

#include "foundation/StraightReadWriteVariable.h"

#include "KeyPresses.h"
#include <QApplication>
#include <QClipboard>
#include <QImage>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A window holding a field and a neighbour to tab to.
struct FieldWindow {
    // The order matters: both fields exist before the window is shown and made active, and the
    // focus is asked for last, since a widget has the keyboard focus only in an active window. Tab
    // leads to the neighbour because Qt's tab order follows the order of creation.
    FieldWindow() {
        field = new SmartTextField(&window);
        neighbour = new SmartTextField(&window);
        showActive(window);
        field->setFocus();
    }
    // Parent of both fields, so it deletes them when the struct goes out of scope; the pointers
    // must not be deleted by hand.
    QWidget window;
    SmartTextField* field;
    SmartTextField* neighbour;
};

TEST(SmartTextFieldTest, TypingCallsTheReturnFunctionFirstThenTheTextAction) {
    FieldWindow w;
    std::vector<std::string> calls;
    w.field->returnKeyActionFunction = [&] { calls.push_back("return"); };
    w.field->textChangedAction = [&](const std::string& text) { calls.push_back("text " + text); };
    pressKey(w.field, Qt::Key_A);
    EXPECT_EQ(calls, (std::vector<std::string>{"text a"}));
    // With this flag a change of text runs the return function as well, so one key press now makes
    // two calls.
    w.field->callsReturnKeyFunctionOnTextHasChanged = true;
    pressKey(w.field, Qt::Key_B);
    EXPECT_EQ(calls, (std::vector<std::string>{"text a", "return", "text ab"}));
    calls.clear();
    w.field->setStringValue("set in code");
    EXPECT_TRUE(calls.empty());
}

TEST(SmartTextFieldTest, ReturnGoesToItsFunctionAloneOrEndsTheEditAsUsual) {
    FieldWindow w;
    int finished = 0;
    QObject::connect(w.field, &QLineEdit::editingFinished, [&] { ++finished; });
    // With no return function set, the key ends the edit and editingFinished is emitted. Once one
    // is set it takes the key, so finished stays at 1.
    pressKey(w.field, Qt::Key_Return);
    EXPECT_EQ(finished, 1);
    int returns = 0;
    w.field->returnKeyActionFunction = [&] { ++returns; };
    pressKey(w.field, Qt::Key_Return);
    EXPECT_EQ(returns, 1);
    EXPECT_EQ(finished, 1);
}

TEST(SmartTextFieldTest, TabTakenOverOrPassedOnAfterTheReturnFunction) {
    FieldWindow w;
    int returns = 0;
    bool takeTab = true;
    w.field->returnKeyActionFunction = [&] { ++returns; };
    w.field->callsReturnKeyFunctionOnResigningFirstResponder = true;
    // True means that the field keeps the Tab: the focus stays and the return function is not run.
    // False lets the focus move on. The closure reads takeTab by reference, so the change below
    // needs no new closure.
    w.field->tabBehaviour = [&] { return takeTab; };
    pressKey(w.field, Qt::Key_Tab);
    EXPECT_TRUE(w.field->hasFocus());
    EXPECT_EQ(returns, 0);
    takeTab = false;
    pressKey(w.field, Qt::Key_Tab);
    EXPECT_TRUE(w.neighbour->hasFocus());
    EXPECT_EQ(returns, 1); // once, not again for the loss of focus
}

TEST(SmartTextFieldTest, ArrowsGoToTheirBehavioursAndControlShiftVPastes) {
    FieldWindow w;
    int ups = 0;
    // Counts the call and answers true, for handled, in one expression.
    w.field->upArrowBehaviour = [&] { return ++ups > 0; };
    pressKey(w.field, Qt::Key_Up);
    pressKey(w.field, Qt::Key_Down); // no behaviour: the field's own
    EXPECT_EQ(ups, 1);
    // False says that nobody took the command over, as no down-arrow behaviour is set.
    EXPECT_FALSE(w.field->doCommand(Selector("moveDown:")));

    QApplication::clipboard()->setText("pasted");
    pressKey(w.field, Qt::Key_V, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(w.field->stringValue(), "pasted");
    // Not being edited: the field does not take the key equivalent.
    QKeyEvent selectAll(QEvent::KeyPress, Qt::Key_A, Qt::ControlModifier);
    EXPECT_FALSE(w.neighbour->performKeyEquivalent(selectAll));
}

TEST(SmartTextFieldTest, ABorderOfWidthTwoLiesOnePointInsideEachEdge) {
    SmartTextField field;
    // Without the usual frame, red at the edge can come only from borderColor.
    field.setBordered(false);
    field.resize(40, 20);
    field.borderColor = Color{1, 0, 0, 1};
    field.borderWidth = 2;
    QImage image(40, 20, QImage::Format_ARGB32);
    image.fill(Qt::white);
    field.render(&image);
    // A line of width 2 whose middle lies one point inside the edge covers x from 0 to 2, that is
    // columns 0 and 1. Column 3 is clear of it, and 39 is the last of the 40 columns.
    EXPECT_EQ(image.pixelColor(0, 10), QColor(Qt::red));
    EXPECT_EQ(image.pixelColor(1, 10), QColor(Qt::red));
    EXPECT_NE(image.pixelColor(3, 10), QColor(Qt::red));
    EXPECT_EQ(image.pixelColor(39, 10), QColor(Qt::red));
}

TEST(SmartTextFieldTest, OnlyASingleLineFieldHasAnIntrinsicHeight) {
    SmartTextField field;
    EXPECT_EQ(field.intrinsicContentSize().width(), -1);
    EXPECT_GT(field.intrinsicContentSize().height(), 0);
    // In multi-line mode the height becomes -1 too, meaning none, so the layout has to get it from
    // elsewhere.
    field.useMultiLineMode();
    EXPECT_EQ(field.intrinsicContentSize().height(), -1);
}

TEST(TextFieldBindingTest, EditsReachTheVariableAndTheVariableRewritesTheField) {
    FieldWindow w;
    auto variable = StraightReadWriteVariable<std::string>::create("start");
    auto binding = TextFieldBinding::create(w.field, variable);
    EXPECT_EQ(&binding->activate(), binding.get());
    EXPECT_EQ(w.field->stringValue(), "start");
    // Activation switches this flag on, so that leaving the field also runs the return function.
    EXPECT_TRUE(w.field->callsReturnKeyFunctionOnResigningFirstResponder);
    pressKey(w.field, Qt::Key_X);
    EXPECT_EQ(variable->value(), "startx");
    variable->setValue("new");
    EXPECT_EQ(w.field->stringValue(), "new");

    binding->unbind();
    EXPECT_EQ(binding->brick(), nullptr);
    // Activating an unbound binding changes nothing.
    binding->activate();
    variable->setValue("after");
    EXPECT_EQ(w.field->stringValue(), "after"); // the installed listener stays
}

TEST(TextFieldBindingTest, AnIntegerFieldAndAnIntegerVariable) {
    IntegerTextField* field = TextField::integerTextField(0);
    auto variable = StraightReadWriteVariable<int>::create(42);
    IntegerTextFieldBinding::create(field, variable)->activate();
    EXPECT_EQ(field->integerValue(), 42);
    field->setStringValue("17");
    // Called by hand in place of a key press: the function that activate() installed reads the
    // field's "17" and stores the number 17.
    field->returnKeyActionFunction();
    EXPECT_EQ(variable->value(), 17);
    variable->setValue(5);
    EXPECT_EQ(field->stringValue(), "5");
    // The field was made without a parent, so the test deletes it.
    delete field;
}

TEST(SmartTextFieldDeathTest, LoadingFromAnArchiveStopsTheProgram) {
    EXPECT_DEATH(SmartTextField::initWithCoder(), "Fatal error");
}

} // namespace
