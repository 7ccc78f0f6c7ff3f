/*
 * Checks the toolkit's controls, some built directly and some made by the factory that a Wall
 * carries. The directly built ones live on the stack and are driven through click() or
 * triggerAction(), while a lambda records in a local variable what the callback received. The
 * factory ones come back as raw pointers, which the tests use while the wall exists and do not
 * delete. Two objects reach beyond a single test: the shared ImageRenderer and the top-level
 * BricksFactory.
 */
#include "toolkit/BricksFactory.h"
#include "toolkit/CheckBoxBrick.h"
#include "toolkit/ControlSize.h"
#include "toolkit/DatePickerBrick.h"
#include "toolkit/PopUpButtonBrick.h"
#include "toolkit/PullDownButtonBrick.h"
#include "toolkit/PushButtonBrick.h"
#include "toolkit/SingleLineLabel.h"
#include "toolkit/SliderBrick.h"
#include "toolkit/SmartTextField.h"
#include "toolkit/ViewHierarchy.h"
#include "toolkit/Wall.h"

#include "platform/layout/LayoutView.h"
#include "platform/qt/ImageRenderer.h"

#include <QMenu>

#include <gtest/gtest.h>

namespace {

TEST(BricksTest, CheckBoxReportsTheNewStateOnEveryClick) {
    std::vector<bool> states;
    CheckBoxBrick box("Remember", [&](bool on) { states.push_back(on); });
    EXPECT_EQ(box.text(), "Remember");
    EXPECT_EQ(box.buttonType(), CheckBoxBrick::switchButtonType);
    // Read before the test changes anything on the box, so construction alone must already have
    // switched this off.
    EXPECT_FALSE(LayoutView::of(&box)->translatesAutoresizingMaskIntoConstraints());
    box.click();
    box.click();
    // The callback gets the state after the toggle: the box starts unchecked, so two clicks give
    // true, then false.
    EXPECT_EQ(states, (std::vector<bool>{true, false}));
    // One call has to change both the recorded control size and the font. Across these tests
    // regular goes with 13 pixels, small with 11 and mini with 9.
    box.small();
    EXPECT_EQ(controlSize(&box), ControlSize::small);
    EXPECT_EQ(box.font().pixelSize(), 11);
}

TEST(BricksTest, PushButtonCallsItsActionOnEveryPressAtRegularSize) {
    int presses = 0;
    // A missing title is accepted and reads back as an empty string.
    PushButtonBrick button(std::nullopt, [&] { ++presses; });
    EXPECT_EQ(button.text(), "");
    EXPECT_EQ(button.buttonType(), PushButtonBrick::momentaryPushInButtonType);
    EXPECT_EQ(button.bezelStyle(), PushButtonBrick::roundedBezelStyle);
    EXPECT_EQ(button.font().pixelSize(), 13);
    EXPECT_EQ(button.focusPolicy(), Qt::StrongFocus);
    button.click();
    button.click();
    EXPECT_EQ(presses, 2);
    button.mini();
    EXPECT_EQ(controlSize(&button), ControlSize::mini);
    EXPECT_EQ(button.font().pixelSize(), 9);
}

TEST(BricksTest, SliderHandsOnItsValueAndTakesACorrectedAnswer) {
    std::vector<float> seen;
    // The slider calls this with the new value and then adopts what it returns, so the callback
    // can limit the position. Here anything above 0.5 is answered with 0.5.
    SliderBrick slider([&](float value) {
        seen.push_back(value);
        return value > 0.5f ? 0.5f : value;
    });
    EXPECT_DOUBLE_EQ(slider.minValue(), 0.0);
    EXPECT_DOUBLE_EQ(slider.maxValue(), 1.0);
    EXPECT_TRUE(slider.returnZeroRectForTickMarks);
    slider.setFloatValue(0.25f); // set in code: no call
    EXPECT_FLOAT_EQ(slider.floatValue(), 0.25f);
    EXPECT_TRUE(seen.empty());
    // triggerAction stands in for the user, so unlike setFloatValue it reaches the callback. From
    // 0.25, steps of 0.1 give 0.35, 0.45 and 0.55.
    slider.triggerAction(QAbstractSlider::SliderPageStepAdd);
    slider.triggerAction(QAbstractSlider::SliderPageStepAdd);
    slider.triggerAction(QAbstractSlider::SliderPageStepAdd);
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_FLOAT_EQ(seen[1], 0.45f);
    EXPECT_FLOAT_EQ(seen[2], 0.55f);
    // The callback saw 0.55 but returned 0.5, and the returned value is where the slider ends up.
    EXPECT_FLOAT_EQ(slider.floatValue(), 0.5f);

    slider.resize(200, 30);
    slider.setNumberOfTickMarks(3);
    // Three tick marks exist by now, so the empty rectangle comes from the flag and not from a
    // lack of marks. Clearing the flag makes the same index yield a real rectangle.
    EXPECT_EQ(slider.rectOfTickMarkAtIndex(1), QRectF());
    slider.returnZeroRectForTickMarks = false;
    EXPECT_FALSE(slider.rectOfTickMarkAtIndex(1).isNull());
    EXPECT_LT(slider.rectOfTickMarkAtIndex(0).x(), slider.rectOfTickMarkAtIndex(2).x());
}

TEST(BricksTest, TheFactorysSliderTakesTheTickMarkChoice) {
    Wall wall;
    auto* zeroTicks = wall.factory().slider([](float v) { return v; }, true, {});
    // A slider built directly starts with the flag true, so this false case is the one that shows
    // the factory passing its argument on.
    auto* platformTicks = wall.factory().slider([](float v) { return v; }, false, {});
    EXPECT_TRUE(zeroTicks->returnZeroRectForTickMarks);
    EXPECT_FALSE(platformTicks->returnZeroRectForTickMarks);
}

TEST(BricksTest, PullDownShowsItsFirstItemAsTitleAndListsTheRest) {
    Wall wall;
    PullDownButtonBrick* byTitle = wall.factory().smartPullDownButton("Actions");
    EXPECT_TRUE(byTitle->pullsDown());
    EXPECT_FALSE(byTitle->autoenablesItems());
    EXPECT_EQ(byTitle->text(), "Actions");
    // The title itself takes index 0. It counts as an item but is hidden in the menu, so real
    // entries start at index 1, as "Copy" does below.
    EXPECT_EQ(byTitle->numberOfItems(), 1);
    EXPECT_FALSE(byTitle->itemMenu()->actions().front()->isVisible());
    byTitle->addItemWithTitle("Copy");
    EXPECT_EQ(byTitle->text(), "Actions");
    EXPECT_EQ(byTitle->itemTitleAtIndex(1), "Copy");
    EXPECT_EQ(accessibilityIdentifier(byTitle), "Actions");

    // The composer supplies the bitmap for mini icons and is set on the shared renderer before the
    // button is made. The plain red square is enough for the icon to be non-null.
    ImageRenderer::shared().setMiniIconComposer([](const Image&) {
        QImage image(8, 8, QImage::Format_ARGB32);
        image.fill(Qt::red);
        return image;
    });
    PullDownButtonBrick* byImage = wall.factory().pullDownButton(Image::miniIconForColor(Color::redColor()));
    EXPECT_EQ(byImage->text(), "");
    EXPECT_FALSE(byImage->icon().isNull());
    EXPECT_EQ(byImage->numberOfItems(), 1);
    // The image takes the title's place at index 0, and with no text the accessibility identifier
    // stays empty too.
    EXPECT_EQ(byImage->itemTitleAtIndex(0), "");
    EXPECT_EQ(accessibilityIdentifier(byImage), "");
}

TEST(BricksTest, PopUpStartsEmptyAndDoesNotPullDown) {
    Wall wall;
    PopUpButtonBrick* popUp = wall.factory().popupButton();
    EXPECT_FALSE(popUp->pullsDown());
    // With no title entry to hold, the count starts at 0, where a new pull-down has 1.
    EXPECT_EQ(popUp->numberOfItems(), 0);
    EXPECT_FALSE(popUp->autoenablesItems());
    popUp->small();
    EXPECT_EQ(controlSize(popUp), ControlSize::small);
    EXPECT_EQ(popUp->font().pixelSize(), 11);
}

TEST(BricksTest, TextFieldAndDatePickerFromTheFactory) {
    Wall wall;
    SmartTextField* empty = wall.factory().textField(std::nullopt);
    EXPECT_EQ(empty->stringValue(), "");
    EXPECT_FALSE(empty->borderColor.has_value());
    EXPECT_DOUBLE_EQ(empty->borderWidth, 1.0);
    EXPECT_FALSE(empty->callsReturnKeyFunctionOnTextHasChanged);

    DatePickerBrick* picker = wall.factory().datePickerBrick();
    std::vector<QDateTime> changes;
    // Installed before the date is set, because setting it in code does call this function, once.
    // The slider's setFloatValue makes no such call.
    picker->dateValueChangedFunc = [&](const QDateTime& value) { changes.push_back(value); };
    const QDateTime date(QDate(2024, 3, 1), QTime(9, 30));
    picker->setDateTime(date);
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0], date);
}

TEST(BricksTest, ASingleLineLabelIsAWallWithItsOwnFactory) {
    // The top-level factory exists already, as in any process that has added a brick.
    BricksFactory::topLevel();
    Wall wall;
    SingleLineLabel* label = wall.factory().singleLinelabel("Status");
    EXPECT_EQ(label->stringValue(), "Status");
    EXPECT_EQ(label->textInsets, QMarginsF(0, 2, 0, 2));
    EXPECT_EQ(label->size, ControlSize::regular);
    EXPECT_EQ(label->lineBreakMode, SingleLineLabel::truncatingTailLineBreakMode);
    // The label is the container of its own factory, so bricks made through that factory would go
    // into the label and not into the outer wall.
    EXPECT_EQ(label->factory().containerView(), label);
    // Making the label creates a second factory, yet the outer wall's factory must be the current
    // one afterwards.
    EXPECT_EQ(BricksFactory::current(), &wall.factory());
    label->small();
    EXPECT_EQ(label->size, ControlSize::small);
}

} // namespace
