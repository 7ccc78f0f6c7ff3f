/*
 * Checks that sizing a brick sets its control size and its font together. One parameterised suite
 * builds nine kinds of brick from a table and runs small() and then mini() on each, with the table
 * naming the font to expect. Two plain tests cover the way back to regular and the size a factory
 * gives to the bricks it makes.
 */
#include "toolkit/BrickType.h"
#include "toolkit/BricksFactory.h"
#include "toolkit/ButtonStateValueCheckBoxBrick.h"
#include "toolkit/CheckBoxBrick.h"
#include "toolkit/ControlSize.h"
#include "toolkit/DatePickerBrick.h"
#include "toolkit/PopUpButtonBrick.h"
#include "toolkit/PullDownButtonBrick.h"
#include "toolkit/PushButtonBrick.h"
#include "toolkit/SegmentedControlBrick.h"
#include "toolkit/SliderBrick.h"
#include "toolkit/SmartTextField.h"
#include "toolkit/TextFieldSizes.h"
#include "toolkit/Wall.h"

#include <QApplication>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// What a size operation does to a brick's font: the system font of the size,
// the menu font of the size, or nothing.
enum class FontEffect { system, menu, none };

// make returns a new widget that the test takes ownership of. The name becomes part of the test
// name, so it must be unique in the table and hold letters and digits.
struct SizeCase {
    const char* name;
    std::function<QWidget*()> make;
    FontEffect font;
};

class BrickSizeTest : public testing::TestWithParam<SizeCase> {};

TEST_P(BrickSizeTest, SmallAndMiniSetTheControlSizeAndTheFontOfTheTable) {
    std::unique_ptr<QWidget> brick(GetParam().make());
    // 30 pixels is none of the sizes expected below (13, 11 and 9), so a font that was kept can be
    // told from one that was replaced.
    QFont custom("Serif");
    custom.setPixelSize(30);
    brick->setFont(custom);
    // The widget arrives as a QWidget, so this casts across to its other base; null would mean it
    // is not a brick.
    auto* sized = dynamic_cast<BrickType*>(brick.get());
    ASSERT_NE(sized, nullptr);

    BrickType& answer = sized->small();
    EXPECT_EQ(&answer, sized);
    EXPECT_EQ(controlSize(brick.get()), ControlSize::small);
    if (GetParam().font == FontEffect::none) {
        EXPECT_EQ(brick->font().pixelSize(), 30);
    } else {
        EXPECT_EQ(brick->font().pixelSize(), 11);
        const QFont base =
            GetParam().font == FontEffect::menu ? QApplication::font("QMenu") : QApplication::font();
        EXPECT_EQ(brick->font().family(), base.family());
    }

    // There is no reset after small(): a brick whose font is sized goes from 11 to 9 pixels, one
    // without a font effect still has the 30 set above.
    sized->mini();
    EXPECT_EQ(controlSize(brick.get()), ControlSize::mini);
    EXPECT_EQ(brick->font().pixelSize(), GetParam().font == FontEffect::none ? 30 : 9);
}

INSTANTIATE_TEST_SUITE_P(
    Bricks, BrickSizeTest,
    testing::Values(
        SizeCase{"TextField", [] { return new SmartTextField(); }, FontEffect::system},
        SizeCase{"PushButton", [] { return new PushButtonBrick("OK", {}); }, FontEffect::system},
        SizeCase{"CheckBox", [] { return new CheckBoxBrick("On"); }, FontEffect::system},
        SizeCase{"StateCheckBox", [] { return new ButtonStateValueCheckBoxBrick("On"); }, FontEffect::system},
        SizeCase{"PullDown", [] { return new PullDownButtonBrick("Menu"); }, FontEffect::system},
        SizeCase{"PopUp", [] { return new PopUpButtonBrick(); }, FontEffect::menu},
        SizeCase{"Slider", [] { return new SliderBrick([](float v) { return v; }); }, FontEffect::none},
        SizeCase{"DatePicker", [] { return DatePickerBrick::datePicker(); }, FontEffect::none},
        SizeCase{"Segmented", [] { return new SegmentedControlBrick(); }, FontEffect::none}),
    [](const testing::TestParamInfo<SizeCase>& info) { return std::string(info.param.name); });

TEST(BrickSizeTest, RegularAfterSmallRestoresSizeAndFont) {
    SmartTextField field;
    TextFieldSizes::small(field);
    // Text fields are sized by static functions, which return the field they were given.
    EXPECT_EQ(&TextFieldSizes::regular(field), &field);
    EXPECT_EQ(controlSize(&field), ControlSize::regular);
    EXPECT_EQ(field.font().pixelSize(), 13);

    PushButtonBrick button("OK", {});
    button.small();
    button.regular();
    EXPECT_EQ(controlSize(&button), ControlSize::regular);
    EXPECT_EQ(button.font().pixelSize(), 13);
}

TEST(BrickSizeTest, AFactoryOfStandardSizeLeavesTheBrickAsMade) {
    Wall wall;
    wall.factory().setBrickSize(BrickSize::standard);
    PushButtonBrick* button = wall.factory().pushButton("OK", {});
    EXPECT_EQ(controlSize(button), ControlSize::regular);
    EXPECT_EQ(button->font().pixelSize(), 13);

    // The new size counts for bricks made from here on, so the next box is mini.
    wall.factory().setBrickSize(BrickSize::mini);
    CheckBoxBrick* box = wall.factory().smartCheckBoxButton("On", {});
    EXPECT_EQ(controlSize(box), ControlSize::mini);
    EXPECT_EQ(box->font().pixelSize(), 9);
}

} // namespace
