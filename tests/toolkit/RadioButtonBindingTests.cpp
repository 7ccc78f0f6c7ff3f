/*
 * Checks a radio button and the bindings that tie its state to a variable. A boolean binding
 * mirrors the value; string and enumeration bindings each hold a value of their own, switch the
 * button on when the variable equals it, and write it to the variable on a click. Several buttons
 * on one variable thereby act as a group. Activation copies the variable's state to the button,
 * and unbind() cuts both directions.
 */
#include "toolkit/ControlSize.h"
#include "toolkit/RadioButtonBrick.h"
#include "toolkit/RadioButtonBrickBinding.h"
#include "toolkit/RadioButtonEnumBinding.h"
#include "toolkit/RadioButtonStringBinding.h"

#include "foundation/StraightReadWriteVariable.h"

#include <QWidget>

#include <gtest/gtest.h>

namespace {

enum class Shape { circle = 3, square = 8 };

TEST(RadioButtonBrickTest, AClickReachesTheClosureOnlyOnceOneWasAssigned) {
    RadioButtonBrick button("One");
    EXPECT_EQ(button.buttonType(), RadioButtonBrick::radioButtonType);
    EXPECT_FALSE(button.hasTarget());
    button.click();
    button.setRadioButtonChangeFunc(nullptr);
    // Assigning a closure sets the target even when the closure is null, so the click that follows
    // has to cope with an empty one.
    EXPECT_TRUE(button.hasTarget());
    button.click(); // no closure: nothing happens
    std::vector<bool> states;
    button.setRadioButtonChangeFunc([&](bool on) { states.push_back(on); });
    button.click();
    EXPECT_EQ(states, std::vector<bool>{true}); // a click leaves an on button on
    EXPECT_EQ(controlSize(&button.small()), ControlSize::small);
    EXPECT_EQ(button.font().pixelSize(), 11);
}

TEST(RadioButtonBindingTest, ABooleanVariableMirroredBothWays) {
    RadioButtonBrick button;
    auto variable = StraightReadWriteVariable<bool>::create(true);
    auto binding = RadioButtonBrickBinding::create(&button, variable);
    binding->activate();
    EXPECT_TRUE(button.isChecked());
    variable->setValue(false);
    EXPECT_FALSE(button.isChecked());
    button.click();
    EXPECT_TRUE(variable->value());
    binding->unbind();
    variable->setValue(false);
    // The click had switched the button on, and the change to false no longer reaches it after
    // unbind().
    EXPECT_TRUE(button.isChecked());
}

TEST(RadioButtonBindingTest, ButtonsBoundToOneStringVariableActAsOneChoice) {
    QWidget parent;
    auto* a = new RadioButtonBrick("A", &parent);
    auto* b = new RadioButtonBrick("B", &parent);
    auto variable = StraightReadWriteVariable<std::string>::create("B");
    auto first = RadioButtonStringBinding::create(a, variable, "A");
    first->activate();
    RadioButtonStringBinding::create(b, variable, "B")->activate();
    EXPECT_FALSE(a->isChecked());
    EXPECT_TRUE(b->isChecked());
    // The click writes "A" to the variable, and that change is what switches b off through its own
    // binding.
    a->click();
    EXPECT_EQ(variable->value(), "A");
    EXPECT_TRUE(a->isChecked());
    EXPECT_FALSE(b->isChecked());
    variable->setValue("neither");
    EXPECT_FALSE(a->isChecked());
    EXPECT_FALSE(b->isChecked());

    first->unbind();
    a->click();
    // The unbound button still switches on when clicked, but it no longer writes "A".
    EXPECT_EQ(variable->value(), "neither");
    variable->setValue("B");
    // Now both buttons are on: b follows the variable, while a keeps the state from its click.
    // Sharing a parent does not make them exclusive; the bindings do.
    EXPECT_TRUE(a->isChecked());
}

TEST(RadioButtonBindingTest, AnEnumerationBindingComparesRawValues) {
    RadioButtonBrick button;
    auto variable = StraightReadWriteVariable<Shape>::create(Shape::circle);
    RadioButtonEnumBinding<Shape>::create(&button, variable, Shape::square)->activate();
    EXPECT_FALSE(button.isChecked());
    variable->setValue(Shape::square);
    EXPECT_TRUE(button.isChecked());
    variable->setValue(Shape::circle);
    // The variable holds circle, so the button is off; the click switches it on and writes the
    // binding's own value, square.
    button.click();
    EXPECT_EQ(variable->value(), Shape::square);
}

TEST(RadioButtonBrickDeathTest, LoadingFromAnArchiveStopsTheProgram) {
    EXPECT_DEATH(RadioButtonBrick::initWithCoder(), "Fatal error");
}

} // namespace
