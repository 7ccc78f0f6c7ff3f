#include "toolkit/BricksFactory.h"
#include "toolkit/ColorWellBrick.h"
#include "toolkit/ControlSize.h"
#include "toolkit/DatePickerBrick.h"
#include "toolkit/DatePickerBrickBinding.h"
#include "toolkit/SwitchBrick.h"
#include "toolkit/Wall.h"

#include "foundation/StraightReadWriteVariable.h"

#include "KeyPresses.h"

#include <QColorDialog>
#include <QCoreApplication>

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(SwitchBrickTest, TogglesReportOnAndOffOnceAClosureIsSet) {
    SwitchBrick toggle;
    toggle.click(); // no closure: only the switch's own state changes
    EXPECT_TRUE(toggle.isChecked());
    std::vector<bool> states;
    toggle.checkBoxChangeFunc = [&](bool on) { states.push_back(on); };
    toggle.click();
    toggle.click();
    EXPECT_EQ(states, (std::vector<bool>{false, true}));
    toggle.mini();
    toggle.regular();
    EXPECT_EQ(controlSize(&toggle), ControlSize::regular);
    EXPECT_EQ(toggle.font().pixelSize(), 13);
}

TEST(ColorWellBrickTest, APickReachesTheClosureAndACodeChangeDoesNot) {
    ColorWellBrick well;
    std::vector<Color> picks;
    well.setColor(Color::redColor());
    well.colorChangedCallBack(); // no closure yet: nothing
    well.valueChangedFunc = [&](const Color& color) { picks.push_back(color); };
    well.setColor(Color::greenColor());
    EXPECT_TRUE(picks.empty());
    well.colorChangedCallBack();
    ASSERT_EQ(picks.size(), 1u);
    EXPECT_EQ(picks[0], Color::greenColor());
}

TEST(ColorWellBrickTest, EachColourPickedInTheOnePanelIsReportedAsItIsPicked) {
    ColorWellBrick well;
    std::vector<Color> picks;
    well.valueChangedFunc = [&](const Color& color) { picks.push_back(color); };
    well.click();
    well.click(); // brings back the open panel
    const auto panels = well.findChildren<QColorDialog*>();
    ASSERT_EQ(panels.size(), 1);
    EXPECT_TRUE(panels[0]->isVisible());
    // Picks in the open panel, before it is closed.
    panels[0]->setCurrentColor(Qt::green);
    panels[0]->setCurrentColor(Qt::blue);
    EXPECT_EQ(picks, (std::vector<Color>{Color::greenColor(), Color::blueColor()}));
    EXPECT_EQ(well.color(), Color::blueColor());
    panels[0]->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(well.findChildren<QColorDialog*>().isEmpty());
    well.click(); // a new panel once the old one is gone
    EXPECT_EQ(well.findChildren<QColorDialog*>().size(), 1);
}

TEST(ColorWellBrickDeathTest, SmallAndMiniSizesStopTheProgram) {
    ColorWellBrick well;
    EXPECT_DEATH(well.small(), "ColorWellBrick can not support small size");
    EXPECT_DEATH(well.mini(), "ColorWellBrick can not support mini size");
    // A factory of small bricks therefore cannot take a colour well either.
    Wall wall;
    wall.factory().setBrickSize(BrickSize::small);
    EXPECT_DEATH(wall.factory().internalAddBrick(new ColorWellBrick(), {}), "can not support small size");
}

TEST(DatePickerBindingTest, TheVariableSetsThePickerAndAUserChangeStoresTheDate) {
    DatePickerBrick picker;
    const TimeInterval march = 730000000.0; // in 2024
    auto variable = StraightReadWriteVariable<TimeInterval>::create(march);
    int changes = 0;
    picker.dateValueChangedFunc = [&](const QDateTime&) { ++changes; };
    DatePickerBrickBinding::create(&picker, variable)->activate();
    EXPECT_DOUBLE_EQ(picker.dateValue(), march);

    // The user steps the date with the arrow key: the variable takes the picker's new date.
    pressKey(&picker, Qt::Key_Up);
    EXPECT_NE(picker.dateValue(), march);
    EXPECT_DOUBLE_EQ(variable->value(), picker.dateValue());
    variable->setValue(march - 86400);
    EXPECT_DOUBLE_EQ(picker.dateValue(), march - 86400);
    EXPECT_EQ(changes, 0); // the earlier closure was replaced
}

TEST(DatePickerBindingTest, AValueFromTheVariableIsShownAndNeverWrittenBack) {
    DatePickerBrick picker;
    auto variable = StraightReadWriteVariable<TimeInterval>::create(730000000.0);
    DatePickerBrickBinding::create(&picker, variable)->activate();
    std::vector<TimeInterval> notified;
    variable->addColdListener([&](TimeInterval value) { notified.push_back(value); });
    // Finer than the picker shows, and before its earliest date: shown as near as it can, the
    // variable keeps what it was given and reports it once.
    for (const TimeInterval value : {730000123.4567, -1e12}) {
        notified.clear();
        variable->setValue(value);
        EXPECT_EQ(notified, std::vector<TimeInterval>{value});
        EXPECT_EQ(variable->value(), value);
    }
    EXPECT_NEAR(picker.dateValue(),
                picker.minimumDateTime().toMSecsSinceEpoch() / 1000.0 - kTimeIntervalSince1970, 1e-3);
    int reported = 0;
    picker.dateValueChangedFunc = [&](const QDateTime&) { ++reported; };
    picker.setDateValue(730000000.0);
    EXPECT_EQ(reported, 0);
}

TEST(DatePickerBindingTest, WithoutAVariableNothingChanges) {
    DatePickerBrick picker;
    picker.setDateValue(1000.0);
    auto binding =
        DatePickerBrickBinding::create(&picker, StraightReadWriteVariable<TimeInterval>::create(5.0));
    binding->unbind();
    binding->activate();
    EXPECT_DOUBLE_EQ(picker.dateValue(), 1000.0);
}

TEST(DatePickerBrickDeathTest, LoadingFromAnArchiveStopsTheProgram) {
    EXPECT_DEATH(DatePickerBrick::initWithCoder(), "init\\(coder:\\) has not been implemented");
    EXPECT_DEATH(SwitchBrick::initWithCoder(), "Fatal error");
    EXPECT_DEATH(ColorWellBrick::initWithCoder(), "Fatal error");
}

} // namespace
