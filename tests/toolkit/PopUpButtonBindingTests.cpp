/*
 * Checks the two-way link between the selected item of a pop-up button and a variable. Items are
 * added through the binding, which ties a value to each; activate() selects the item for the
 * variable's value, and from then on a change on either side reaches the other until unbind(). An
 * integer binding does the same with plain numbers. A separate test announces the opening of the
 * menu and records the callbacks that follow.
 */
#include "toolkit/EnumPopupButtonConfigurator.h"
#include "toolkit/MenuItemTag.h"
#include "toolkit/PopUpButtonBrick.h"
#include "toolkit/PopUpButtonBrickBinding.h"
#include "toolkit/PopUpButtonBrickSimpleIntBinding.h"

#include "foundation/SmartMenuItem.h"
#include "foundation/StraightReadWriteVariable.h"

#include <QMenu>

#include <gtest/gtest.h>

namespace {

// The raw values 10, 20 and 30 differ from the menu positions 0, 1 and 3, so mixing up value and
// index would show.
enum class Pace { slow = 10, medium = 20, fast = 30 };

class PaceItems : public EnumPopupButtonConfigurator<Pace> {
public:
    void configure(PopUpButtonBrickBinding<Pace>& binding) override {
        binding.addItem("Slow", Pace::slow);
        binding.addItem("Medium", Pace::medium);
        binding.addSeparator();
        binding.addItem("Fast", Pace::fast);
    }
};

TEST(PopUpButtonBindingTest, ItemsCarryTheirValuesBothWays) {
    PopUpButtonBrick brick;
    auto variable = StraightReadWriteVariable<Pace>::create(Pace::medium);
    auto binding = brick.bind<Pace>(variable);
    PaceItems items;
    binding->configure(items);
    const auto actions = brick.itemMenu()->actions();
    ASSERT_EQ(actions.size(), 4);
    // The separator occupies position 2, which puts "Fast" at 3, and its tag of -1 matches no Pace
    // value.
    EXPECT_EQ(menuItemTag(actions[2]), -1);
    EXPECT_EQ(brick.selectedItem(), nullptr); // nothing before activation

    binding->activate();
    EXPECT_EQ(brick.indexOfSelectedItem(), 1);
    EXPECT_EQ(brick.text(), "Medium");
    variable->setValue(Pace::slow);
    EXPECT_EQ(brick.indexOfSelectedItem(), 0);
    actions[3]->trigger(); // the user chooses "Fast"
    EXPECT_EQ(variable->value(), Pace::fast);
    EXPECT_EQ(brick.text(), "Fast");

    binding->unbind();
    actions[0]->trigger();
    EXPECT_EQ(variable->value(), Pace::fast);
    // An unbound binding adds nothing and returns null, so callers must check the result before
    // using the item.
    EXPECT_EQ(binding->addItem("Late", Pace::slow), nullptr);
    EXPECT_EQ(binding->addSeparator(), nullptr);
}

TEST(PopUpButtonBindingTest, AnIntegerBindingSelectsByTheValueItself) {
    PopUpButtonBrick brick;
    auto variable = StraightReadWriteVariable<int>::create(7);
    auto binding = PopUpButtonBrickSimpleIntBinding::create(&brick, variable);
    binding->addItem("Five", 5);
    SmartMenuItem* seven = binding->addItem("Seven", 7);
    binding->activate();
    EXPECT_EQ(brick.selectedItem(), seven);
    brick.itemMenu()->actions()[0]->trigger();
    EXPECT_EQ(variable->value(), 5);
    // A value without an item leaves the selection as it is.
    variable->setValue(99);
    EXPECT_EQ(brick.indexOfSelectedItem(), 0);
}

TEST(PopUpButtonBindingTest, OpeningTheMenuCallsThePressAndEveryUpdateOnce) {
    PopUpButtonBrick brick;
    std::vector<std::string> calls;
    brick.buttonPressFunction = [&] { calls.push_back("press"); };
    auto* first = new SmartMenuItem(
        "One", [] {}, [&](QAction*) { calls.push_back("one"); }, brick.itemMenu());
    auto* second = new SmartMenuItem(
        "Two", [] {}, [&](QAction*) { calls.push_back("two"); }, brick.itemMenu());
    brick.itemMenu()->addAction(first);
    // An ordinary action has no update closure; the refresh has to pass over it and still reach
    // the item behind it.
    brick.itemMenu()->addAction("plain");
    brick.itemMenu()->addAction(second);
    // Emitting the signal directly runs the opening callbacks without showing a menu. The press
    // comes first, so it can prepare state that the updates read.
    emit brick.itemMenu()->aboutToShow();
    EXPECT_EQ(calls, (std::vector<std::string>{"press", "one", "two"}));
}

TEST(PopUpButtonBindingDeathTest, LoadingFromAnArchiveStopsTheProgram) {
    EXPECT_DEATH(PopUpButtonBrick::initWithCoder(), "Fatal error");
}

} // namespace
