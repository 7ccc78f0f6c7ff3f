/*
 * Checks a push button that runs a replaceable closure when pressed, and a template function that
 * builds subclasses of it with the same setup. Simple tests click the button directly. The
 * keyboard tests place buttons in an active window, which owns them, and send key presses to check
 * the tab order and the Return and Escape keys.
 */
#include "toolkit/ControlSize.h"
#include "toolkit/PushButtonBrick.h"

#include "KeyPresses.h"
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>

namespace {

// A subclass with its own construction and its own regular size.
class LargeTitleButton : public PushButtonBrick {
public:
    LargeTitleButton() { setText("made by the subclass"); }
    PushButtonBrick& regular() override {
        PushButtonBrick::regular();
        regularCalls++;
        return *this;
    }
    int regularCalls = 0;
};

TEST(PushButtonBrickTest, APressWithoutAClosureDoesNothingAndAReplacedClosureTakesOver) {
    PushButtonBrick button("Go", {});
    button.click();
    int first = 0;
    int second = 0;
    button.buttonPressFunction = [&] { ++first; };
    button.click();
    button.buttonPressFunction = [&] { ++second; };
    button.click();
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);
    // Connecting again after a change of the button's internals does not press twice.
    button.updateAfterChangingButtonCellSubClass();
    button.updateAfterChangingButtonCellSubClass();
    button.click();
    // The count goes from 1 to 2 for one click; a connection left over from either update would
    // push it higher.
    EXPECT_EQ(second, 2);
}

TEST(PushButtonBrickTest, ATitleIsSetOnlyWhenGiven) {
    PushButtonBrick none(std::nullopt, {});
    EXPECT_EQ(none.text(), "");
    PushButtonBrick empty(std::string(), {});
    EXPECT_EQ(empty.text(), "");
    // Without a title, the text set by the subclass constructor must survive; an empty string
    // written over it would lose it.
    std::unique_ptr<LargeTitleButton> untitled(PushButtonBrick::create<LargeTitleButton>(std::nullopt, {}));
    EXPECT_EQ(untitled->text(), "made by the subclass");
    // A virtual call made in the base constructor would not reach the override, so a count of 1
    // shows that regular() runs on the finished object.
    EXPECT_EQ(untitled->regularCalls, 1);
    std::unique_ptr<LargeTitleButton> titled(PushButtonBrick::create<LargeTitleButton>("Title", {}));
    EXPECT_EQ(titled->text(), "Title");
    EXPECT_EQ(controlSize(titled.get()), ControlSize::regular);
}

TEST(PushButtonBrickTest, KeyboardNavigationSkipsAButtonThatCannotBecomeKeyView) {
    QWidget window;
    auto* first = new PushButtonBrick("First", {});
    auto* skipped = new PushButtonBrick("Skipped", {});
    auto* last = new PushButtonBrick("Last", {});
    // Qt's default tab order follows the order in which widgets join the window, so skipped lies
    // between the other two.
    for (auto* button : {first, skipped, last})
        button->setParent(&window);
    EXPECT_TRUE(skipped->canBecomeKeyView());
    skipped->setCannotBecomeKeyView();
    EXPECT_FALSE(skipped->canBecomeKeyView());
    EXPECT_FALSE(skipped->internalCanBecomeKeyView());
    // A widget gains keyboard focus only in an active window, so this has to come before
    // setFocus().
    showActive(window);
    first->setFocus();
    pressKey(first, Qt::Key_Tab);
    EXPECT_TRUE(last->hasFocus());
}

TEST(PushButtonBrickTest, ReturnAndEscapePressTheOkAndCancelButtonsOfTheirWindow) {
    QWidget window;
    int ok = 0;
    int cancel = 0;
    auto* okButton = new PushButtonBrick("OK", [&] { ++ok; });
    auto* cancelButton = new PushButtonBrick("Cancel", [&] { ++cancel; });
    auto* other = new QWidget();
    for (QWidget* view : {static_cast<QWidget*>(okButton), static_cast<QWidget*>(cancelButton), other})
        view->setParent(&window);
    EXPECT_EQ(&okButton->makeOkButton(), okButton);
    EXPECT_EQ(&cancelButton->makeCancelButton(), cancelButton);
    EXPECT_EQ(okButton->keyEquivalent(), "\r");
    EXPECT_EQ(cancelButton->keyEquivalent(), "\x1b");
    showActive(window);
    // Focus sits on a third widget, so the keys must find the buttons through the window, not
    // through a focused button.
    other->setFocusPolicy(Qt::StrongFocus);
    other->setFocus();
    pressKey(other, Qt::Key_Return);
    pressKey(other, Qt::Key_Escape);
    EXPECT_EQ(ok, 1);
    EXPECT_EQ(cancel, 1);
}

TEST(PushButtonBrickDeathTest, LoadingFromAnArchiveStopsTheProgram) {
    EXPECT_DEATH(PushButtonBrick::initWithCoder(), "Fatal error");
}

} // namespace
