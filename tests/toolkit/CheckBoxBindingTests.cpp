/*
 * Checks the two-way link between a check box and a variable, for a plain bool box and for one
 * whose state can also be mixed. A binding is created from both, does nothing until activate(),
 * then carries changes each way until unbind() or the end of the box. The later tests pin down
 * lifetime: the box keeps its binding alive, and the variable's listener keeps neither the binding
 * nor the variable alive.
 */
#include "toolkit/ButtonStateValueCheckBoxBrick.h"
#include "toolkit/ButtonStateValueCheckBoxBrickBinding.h"
#include "toolkit/CheckBoxBrick.h"
#include "toolkit/CheckBoxBrickBinding.h"
#include "toolkit/ControlSize.h"

#include "foundation/StraightReadWriteVariable.h"

#include <QWidget>

#include <gtest/gtest.h>

#include <memory>

namespace {

TEST(CheckBoxBindingTest, TheVariableSetsTheBoxAndAClickSetsTheVariable) {
    CheckBoxBrick box("Sound");
    box.click(); // no callback: nothing to call
    // The click above left the box checked. Clearing it makes box and variable differ, so the next
    // checks can tell creating the binding from activating it.
    box.setChecked(false);
    auto variable = StraightReadWriteVariable<bool>::create(true);
    auto binding = CheckBoxBrickBinding::create(&box, variable);
    EXPECT_FALSE(box.isChecked()); // nothing before activation
    // activate() returns the binding itself, which allows the chained call in the next test.
    EXPECT_EQ(&binding->activate(), binding.get());
    EXPECT_TRUE(box.isChecked());

    variable->setValue(false);
    EXPECT_FALSE(box.isChecked());
    box.click();
    EXPECT_TRUE(variable->value());

    binding->unbind();
    variable->setValue(false);
    // The variable went to false but the box keeps its last state, so unbind() has cut the path
    // from variable to box.
    EXPECT_TRUE(box.isChecked());
    box.click();
    EXPECT_FALSE(variable->value());
}

TEST(CheckBoxBindingTest, AStateValueBoxStoresOnAndOff) {
    ButtonStateValueCheckBoxBrick box("Sound");
    EXPECT_EQ(controlSize(&box), ControlSize::regular);
    EXPECT_EQ(box.font().pixelSize(), 13);
    auto variable = StraightReadWriteVariable<ControlStateValue>::create(ControlStateValue::off);
    // The returned pointer is dropped at the end of this statement, yet the clicks below still
    // reach the variable, so the test need not hold the binding.
    ButtonStateValueCheckBoxBrickBinding::create(&box, variable)->activate();
    EXPECT_EQ(box.state(), ControlStateValue::off);
    box.click();
    EXPECT_EQ(variable->value(), ControlStateValue::on);
    box.click();
    EXPECT_EQ(variable->value(), ControlStateValue::off);
    // Mixed is reached here through the variable, while the two clicks above moved only between on
    // and off.
    variable->setValue(ControlStateValue::mixed);
    EXPECT_EQ(box.state(), ControlStateValue::mixed);
    variable->setValue(ControlStateValue::on);
    EXPECT_EQ(box.state(), ControlStateValue::on);
}

TEST(CheckBoxBindingTest, ABindingOutlivesTheWindowOfItsBox) {
    auto variable = StraightReadWriteVariable<bool>::create(false);
    auto window = std::make_unique<QWidget>();
    auto* box = new CheckBoxBrick("Gone");
    // The window now owns the box and deletes it, which is why the box is on the heap and has no
    // delete of its own here.
    box->setParent(window.get());
    // Held here as well, so that its listener still reaches it once the box is gone.
    auto binding = CheckBoxBrickBinding::create(box, variable);
    binding->activate();
    variable->setValue(true);
    EXPECT_TRUE(box->isChecked());
    window.reset();                       // takes the box with it
    EXPECT_EQ(binding->brick(), nullptr); // forgotten, not left pointing at the deleted box
    variable->setValue(false);            // finds no box: nothing is touched
    EXPECT_FALSE(variable->value());
}

TEST(CheckBoxBindingTest, TheBoxKeepsTheBindingAndItsGoingReleasesTheVariable) {
    auto* box = new CheckBoxBrick("Sound");
    auto variable = StraightReadWriteVariable<bool>::create(false);
    // Weak pointers observe the variable, and further down the binding, without prolonging their
    // lives, so expired() shows when the last owner has gone.
    std::weak_ptr<StraightReadWriteVariable<bool>> watched = variable;
    auto made = CheckBoxBrickBinding::create(box, variable);
    made->activate();
    std::weak_ptr<CheckBoxBrickBinding> binding = made;
    // Gives up the test's own reference, leaving the box as what keeps the binding alive. Both
    // directions must still work after this.
    made.reset();
    variable->setValue(true); // the box's closure keeps the binding alive
    EXPECT_TRUE(box->isChecked());
    box->click();
    EXPECT_FALSE(variable->value());

    delete box;
    // Checked while the test still holds the variable, so deleting the box alone must have
    // released the binding.
    EXPECT_TRUE(binding.expired());
    variable.reset();
    EXPECT_TRUE(watched.expired()); // its listener holds neither the binding nor the variable
}

TEST(CheckBoxBindingDeathTest, LoadingEitherBoxFromAnArchiveStopsTheProgram) {
    // Both functions are static, so no box is needed. Each call ends a child process, and its
    // error output must contain this text.
    EXPECT_DEATH(CheckBoxBrick::initWithCoder(), "Fatal error");
    EXPECT_DEATH(ButtonStateValueCheckBoxBrick::initWithCoder(), "Fatal error");
}

} // namespace
