/*
 * Builds each brick directive into a real view and checks that view and variable follow each
 * other. The tests share one path: make variables, let Built assemble the directives, look at the
 * views before activation, call activate(), then change one side and read the other. Activation is
 * the turning point, as the bindings carry the variables' values into the views only from then on.
 * The death tests at the end of the path check the opposite case, where a directive or a typed
 * code block lacks something it needs and stops the program.
 */
#include "KeyPresses.h"

#include "toolkit/Assembly.h"
#include "toolkit/ButtonStateValueCheckboxDirective.h"
#include "toolkit/CheckboxDirective.h"
#include "toolkit/ComboBoxBrickDirective.h"
#include "toolkit/DynamicMarkdownLabelDirective.h"
#include "toolkit/EnumRadioButtonDirective.h"
#include "toolkit/FakeComboBoxButtonDirective.h"
#include "toolkit/IntegerInputFieldDirective.h"
#include "toolkit/PopupButtonDirective.h"
#include "toolkit/PopupButtonWithEnumDirective.h"
#include "toolkit/PullDownButtonDirective.h"
#include "toolkit/RadioButtonDirective.h"
#include "toolkit/SegmentedControlWithEnumDirective.h"
#include "toolkit/StaticMarkdownLabelDirective.h"
#include "toolkit/StringInputFieldDirective.h"
#include "toolkit/StringRadioButtonDirective.h"

#include "foundation/StraightReadWriteVariable.h"
#include "foundation/StraightVariable.h"

#include <QMenu>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace {

using Phase = CodeExecutionPhase;

// The values 10 and 30 differ from the item positions 0 and 1, so a binding that mistook an index
// for a value would fail the tests.
enum class Pace { slow = 10, fast = 30 };

// Fills a pop-up's binding when a directive is given this configurator. The order of the calls
// sets the positions: Slow is item 0 and Fast is item 1.
class PaceItems : public EnumPopupButtonConfigurator<Pace> {
public:
    void configure(PopUpButtonBrickBinding<Pace>& binding) override {
        binding.addItem("Slow", Pace::slow);
        binding.addItem("Fast", Pace::fast);
    }
};

// The same two choices for a segmented control, in the same order, so Pace::fast is segment 1.
class PaceSegments : public EnumSegmentedControlConfigurator<Pace> {
public:
    void configure(SegmentedControlBrickBinding<Pace>& binding) override {
        binding.addItem("Slow", Pace::slow);
        binding.addItem("Fast", Pace::fast);
    }
};

// Builds the directives into a host that owns the views.
struct Built {
    explicit Built(const BuildDirectiveList& directives)
        : assembly(Assembly::build(directives, &host)) {}
    // The index counts top-level views in the order of the directives. The cast checks that the
    // directive made the expected class of view, and at() throws when the index is out of range.
    template<class View>
    View& view(size_t index = 0) {
        auto* typed = dynamic_cast<View*>(assembly->views().at(index).data());
        EXPECT_NE(typed, nullptr);
        return *typed;
    }
    // The index counts bound views only, so it equals the view's index just as long as every
    // directive before it has a binding. Gives null when the binding is of another type.
    template<class B>
    B* binding(size_t index = 0) {
        return dynamic_cast<B*>(assembly->bindingsByView().at(index).second.get());
    }
    // Must stay declared before the assembly: members are constructed in this order, and the
    // constructor passes the host's address to build(). Destruction runs the other way round, so
    // the assembly goes while the host and its child views still exist.
    QWidget host;
    std::unique_ptr<Assembly> assembly;
};

TEST(BrickDirectiveTest, InputFieldsFollowTheirVariablesBothWaysOnceActive) {
    auto text = StraightReadWriteVariable<std::string>::create("start");
    auto number = StraightReadWriteVariable<int>::create(42);
    Built built(
        BuildDirectiveBuilder::build(StringInputFieldDirective(text), IntegerInputFieldDirective(number)));
    auto& field = built.view<SmartTextField>(0);
    auto& integerField = built.view<IntegerTextField>(1);
    ASSERT_NE(built.binding<TextFieldBinding>(0), nullptr);
    ASSERT_NE(built.binding<IntegerTextFieldBinding>(1), nullptr);
    EXPECT_EQ(field.stringValue(), ""); // nothing before activation

    built.assembly->activate();
    EXPECT_EQ(field.stringValue(), "start");
    EXPECT_EQ(integerField.integerValue(), 42);
    // No key event is sent; the test calls the return key's action itself, and after that the
    // variable must hold the text.
    field.setStringValue("typed");
    field.returnKeyActionFunction();
    EXPECT_EQ(text->value(), "typed");
    // The integer field takes text too: "17" arrives in the variable as the number 17.
    integerField.setStringValue("17");
    integerField.returnKeyActionFunction();
    EXPECT_EQ(number->value(), 17);
    // Now the other direction, with no further call on the assembly: setting a variable is enough
    // to change its field.
    text->setValue("new");
    number->setValue(5);
    EXPECT_EQ(field.stringValue(), "new");
    EXPECT_EQ(integerField.stringValue(), "5");
}

TEST(BrickDirectiveTest, CheckBoxesAndRadioButtonsMirrorTheirVariablesAndGoUnboundWithoutOne) {
    auto checked = StraightReadWriteVariable<bool>::create(true);
    auto state = StraightReadWriteVariable<ControlStateValue>::create(ControlStateValue::off);
    auto selected = StraightReadWriteVariable<bool>::create(false);
    // The first three directives have a variable and the last three have none. With the unbound
    // ones at the end, view and binding indexes agree for 0 to 2.
    Built built(BuildDirectiveBuilder::build(
        CheckboxDirective("Check", checked), ButtonStateValueCheckboxDirective("State", state),
        RadioButtonDirective("Radio", selected), CheckboxDirective("Loose"),
        ButtonStateValueCheckboxDirective("Loose"), RadioButtonDirective("Loose")));
    auto& box = built.view<CheckBoxBrick>(0);
    auto& stateBox = built.view<ButtonStateValueCheckBoxBrick>(1);
    auto& radio = built.view<RadioButtonBrick>(2);
    EXPECT_EQ(box.text(), "Check");
    EXPECT_EQ(radio.text(), "Radio");
    EXPECT_EQ(built.assembly->bindingsByView().size(), 3u); // the last three are not bound
    ASSERT_NE(built.binding<CheckBoxBrickBinding>(0), nullptr);
    ASSERT_NE(built.binding<ButtonStateValueCheckBoxBrickBinding>(1), nullptr);
    ASSERT_NE(built.binding<RadioButtonBrickBinding>(2), nullptr);
    // The variable is already true, so an unchecked box shows that building alone does not copy
    // the value.
    EXPECT_FALSE(box.isChecked());

    built.assembly->activate();
    EXPECT_TRUE(box.isChecked());
    // The click turns the box from checked, as activation left it, to unchecked, and the variable
    // goes from true to false.
    box.click();
    EXPECT_FALSE(checked->value());
    stateBox.click();
    EXPECT_EQ(state->value(), ControlStateValue::on);
    state->setValue(ControlStateValue::off);
    EXPECT_EQ(stateBox.state(), ControlStateValue::off);
    radio.click();
    EXPECT_TRUE(selected->value());
    // The variable can clear the radio button without another one being chosen in its place.
    selected->setValue(false);
    EXPECT_FALSE(radio.isChecked());
}

// All four buttons share one parent, yet they form two groups, one for each variable. A button is
// checked when its variable equals the button's own value, so choosing one clears the other
// through the variable.
TEST(BrickDirectiveTest, ValueRadioButtonsOnOneVariableActAsOneGroup) {
    auto word = StraightReadWriteVariable<std::string>::create("b");
    auto pace = StraightReadWriteVariable<Pace>::create(Pace::slow);
    Built built(BuildDirectiveBuilder::build(StringRadioButtonDirective("A", word, "a"),
                                             StringRadioButtonDirective(std::nullopt, word, "b"),
                                             EnumRadioButtonDirective<Pace>("Slow", pace, Pace::slow),
                                             EnumRadioButtonDirective<Pace>("Fast", pace, Pace::fast)));
    auto& a = built.view<RadioButtonBrick>(0);
    auto& b = built.view<RadioButtonBrick>(1);
    auto& slow = built.view<RadioButtonBrick>(2);
    auto& fast = built.view<RadioButtonBrick>(3);
    // A missing title leaves the button with an empty text.
    EXPECT_EQ(b.text(), "");
    ASSERT_NE(built.binding<RadioButtonStringBinding>(0), nullptr);
    ASSERT_NE(built.binding<RadioButtonEnumBinding<Pace>>(2), nullptr);

    built.assembly->activate();
    EXPECT_TRUE(b.isChecked());
    EXPECT_FALSE(a.isChecked());
    a.click();
    EXPECT_EQ(word->value(), "a");
    EXPECT_FALSE(b.isChecked());
    // The click on a changed only the word, so the pace group keeps its choice.
    EXPECT_TRUE(slow.isChecked());
    fast.click();
    EXPECT_EQ(pace->value(), Pace::fast);
    EXPECT_FALSE(slow.isChecked());
}

// The first statement has a variable but no value, the second a value but no variable; either lack
// alone must stop the program. GoogleTest runs suites whose names end in DeathTest before the
// others.
TEST(BrickDirectiveDeathTest, ValueRadioButtonsNeedAVariableAndAValue) {
    auto word = StraightReadWriteVariable<std::string>::create("");
    EXPECT_DEATH(StringRadioButtonDirective("A", word, std::nullopt).buildLeaf(),
                 "needs a variable and a value");
    EXPECT_DEATH(EnumRadioButtonDirective<Pace>("A", nullptr, Pace::slow).buildLeaf(),
                 "needs a variable and a value");
}

TEST(BrickDirectiveTest, PopUpsAndSegmentsCarryTheirValuesBothWays) {
    auto number = StraightReadWriteVariable<int>::create(7);
    auto pace = StraightReadWriteVariable<Pace>::create(Pace::fast);
    auto segment = StraightReadWriteVariable<Pace>::create(Pace::fast);
    // The first pop-up gets its items from a code block, the second and the segments from
    // configurators, and the last pop-up has neither. Both enum pop-ups share the variable pace.
    Built built(BuildDirectiveBuilder::build(
        PopupButtonDirective(number).code(
            Phase::prepare,
            [](PopUpButtonBrick&, PopUpButtonBrickSimpleIntBinding* binding, Assembly*) {
                // Runs in the prepare phase, which activate() passes through first, so the items
                // exist when the binding shows the variable's value.
                binding->addItem("Five", 5);
                binding->addItem("Seven", 7);
            }),
        PopupButtonWithEnumDirective<Pace>(pace, std::make_shared<PaceItems>()),
        SegmentedControlWithEnumDirective<Pace>(segment, std::make_shared<PaceSegments>()),
        PopupButtonWithEnumDirective<Pace>(pace)));
    auto& numbers = built.view<PopUpButtonBrick>(0);
    auto& paces = built.view<PopUpButtonBrick>(1);
    auto& segments = built.view<SegmentedControlBrick>(2);
    EXPECT_EQ(numbers.numberOfItems(), 0); // the code block adds the items
    // Configurators have done their work by the end of the build, before any phase is run on the
    // assembly.
    EXPECT_EQ(paces.numberOfItems(), 2);
    EXPECT_EQ(segments.segmentCount(), 2);
    EXPECT_EQ(built.view<PopUpButtonBrick>(3).numberOfItems(), 0); // no configurator
    ASSERT_NE(built.binding<PopUpButtonBrickBinding<Pace>>(1), nullptr);
    ASSERT_NE(built.binding<SegmentedControlBrickBinding<Pace>>(2), nullptr);

    built.assembly->activate();
    // The variable holds 7, the value of the second item, so index 1 is selected. In the other
    // two, Pace::fast has the value 30 and also sits at index 1.
    EXPECT_EQ(numbers.indexOfSelectedItem(), 1);
    EXPECT_EQ(paces.indexOfSelectedItem(), 1);
    EXPECT_EQ(segments.indexOfSelectedItem(), 1);
    // Triggering the menu's action takes the path of a user's choice. The variable receives the
    // item's value 5, not its index 0.
    numbers.itemMenu()->actions()[0]->trigger();
    EXPECT_EQ(number->value(), 5);
    paces.itemMenu()->actions()[0]->trigger();
    EXPECT_EQ(pace->value(), Pace::slow);
    segments.setCurrentIndex(0);
    EXPECT_EQ(segment->value(), Pace::slow);
    // Setting the variable moves the selection back from segment 0 to segment 1.
    segment->setValue(Pace::fast);
    EXPECT_EQ(segments.indexOfSelectedItem(), 1);
}

TEST(BrickDirectiveTest, PullDownButtonsAreBuiltWithAnEmptyFaceAndNoBinding) {
    Built built(PullDownButtonDirective().asBuildDirective());
    auto& brick = built.view<PullDownButtonBrick>();
    // The single item is the button's face, which counts as item 0 even though nothing was added.
    ASSERT_EQ(brick.numberOfItems(), 1);
    EXPECT_EQ(brick.itemTitleAtIndex(0), "");
    EXPECT_TRUE(built.assembly->bindingsByView().empty());
}

TEST(BrickDirectiveTest, ComboBoxesJoinTheirTextAndFakeComboBoxesStoreTheChosenTitle) {
    auto text = StraightReadWriteVariable<std::string>::create("start");
    auto chosen = StraightReadWriteVariable<std::string>::create("");
    Built built(
        BuildDirectiveBuilder::build(ComboBoxBrickDirective(text), FakeComboBoxButtonDirective(chosen)));
    auto& box = built.view<ComboBoxBrick>(0);
    auto& fake = built.view<FakeComboBoxButtonBrick>(1);
    ASSERT_NE(built.binding<ComboBoxBrickBinding>(0), nullptr);
    ASSERT_NE(built.binding<FakeComboBoxButtonBrickStringBinding>(1), nullptr);
    // The item is added before activation and its action kept, so that it can be triggered once
    // the binding is active.
    QAction* item = fake.addItem("Picked");

    built.assembly->activate();
    EXPECT_EQ(box.stringValue(), "start");
    text->setValue("elsewhere");
    EXPECT_EQ(box.stringValue(), "elsewhere");
    box.addItem(std::nullopt, "Alpha", true, false);
    // Qt emits activated only when the user picks an entry, not when code sets the index, so the
    // test emits the signal itself.
    box.setCurrentIndex(0);
    emit box.activated(0);
    EXPECT_EQ(text->value(), "Alpha");
    // The variable receives the item's title as its text.
    item->trigger();
    EXPECT_EQ(chosen->value(), "Picked");
}

TEST(BrickDirectiveTest, MarkdownLabelsShowFixedTextOrFollowTheirVariableOnceActive) {
    // A variable without the read-write type is enough, as the label only shows the value.
    auto markdown = std::make_shared<StraightVariable<std::string>>("**bold**");
    Built built(BuildDirectiveBuilder::build(StaticMarkdownLabelDirective("- item"),
                                             DynamicMarkdownLabelDirective(markdown)));
    auto& fixed = built.view<MarkDownMultiLineLabel>(0);
    auto& dynamic = built.view<MarkDownMultiLineLabel>(1);
    // The fixed label needs no activation: its text is there after the build, with the list marker
    // rendered away.
    EXPECT_EQ(fixed.displayedText(), "item");
    // Binding 0 belongs to view 1, since the fixed label has no variable to be bound to.
    ASSERT_NE(built.binding<MarkdownLabelBinding>(0), nullptr);
    EXPECT_EQ(dynamic.displayedText(), "");

    built.assembly->activate();
    EXPECT_EQ(dynamic.displayedText(), "bold");
    markdown->setValue("plain");
    EXPECT_EQ(dynamic.displayedText(), "plain");
}

// The block is written for the concrete brick and binding classes and receives both as references.
// The pointers it stores start as null, so the comparisons after prepare() also fail if the block
// never ran.
TEST(BrickDirectiveTest, TypedCodeBlocksReceiveTheBrickAndItsBinding) {
    auto checked = StraightReadWriteVariable<bool>::create(false);
    CheckBoxBrickBinding* received = nullptr;
    Assembly* owner = nullptr;
    Built built(CheckboxDirective("Check", checked)
                    .decorated(std::make_shared<CodeBlockDecorator>(
                        Phase::prepare,
                        std::make_shared<CheckboxDirective::CodeBlockExecutableSpecialized>(
                            [&](CheckBoxBrick& brick, CheckBoxBrickBinding& binding, Assembly* assembly) {
                                EXPECT_EQ(binding.brick(), &brick);
                                received = &binding;
                                owner = assembly;
                            })))
                    .asBuildDirective());
    built.assembly->prepare();
    EXPECT_EQ(received, built.binding<CheckBoxBrickBinding>());
    EXPECT_EQ(owner, built.assembly.get());
}

// Each typed code block stops the program on another kind of view or without its binding.
struct SpecializedCase {
    const char* name;
    // Both members are factories because GoogleTest evaluates the parameters while it sets up the
    // tests, and Qt allows no widget before the application object exists. Each call makes a new
    // object inside the running test.
    std::function<std::shared_ptr<CodeBlockExecutable>()> make;
    std::function<QWidget*()> rightView;
};

class SpecializedCodeBlockDeathTest : public testing::TestWithParam<SpecializedCase> {};

TEST_P(SpecializedCodeBlockDeathTest, AnotherViewOrAMissingBindingStopsTheProgram) {
    QWidget plain;
    // The view has no parent, so the test owns it and deletes it.
    std::unique_ptr<QWidget> right(GetParam().rightView());
    auto executable = GetParam().make();
    // The empty pattern accepts whatever message the program stops with. Here the view is a plain
    // QWidget, which no case asks for.
    EXPECT_DEATH(executable->execute(plain, nullptr, nullptr), "");
    // Now the view has the right class, so the missing binding alone must stop the block.
    EXPECT_DEATH(executable->execute(*right, nullptr, nullptr), "");
}

// One case for each directive with a typed code block tested here. The last argument makes the
// case's name part of the test's name, so names must be unique and use only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Directives, SpecializedCodeBlockDeathTest,
    testing::Values(
        SpecializedCase{"Checkbox",
                        [] {
                            // The body is empty because the block must stop before it gets here;
                            // the parameter types are what the case is about.
                            return std::make_shared<CheckboxDirective::CodeBlockExecutableSpecialized>(
                                [](CheckBoxBrick&, CheckBoxBrickBinding&, Assembly*) {});
                        },
                        [] { return new CheckBoxBrick("x"); }},
        SpecializedCase{
            "ButtonStateValueCheckbox",
            [] {
                return std::make_shared<ButtonStateValueCheckboxDirective::CodeBlockExecutableSpecialized>(
                    [](ButtonStateValueCheckBoxBrick&, ButtonStateValueCheckBoxBrickBinding&, Assembly*) {});
            },
            [] { return new ButtonStateValueCheckBoxBrick("x"); }},
        SpecializedCase{"RadioButton",
                        [] {
                            return std::make_shared<RadioButtonDirective::CodeBlockExecutableSpecialized>(
                                [](RadioButtonBrick&, RadioButtonBrickBinding&, Assembly*) {});
                        },
                        [] { return new RadioButtonBrick("x"); }},
        SpecializedCase{
            "PopupButtonWithEnum",
            [] {
                // The enum type is part of the binding's class, so the block names Pace in both
                // the directive and the binding.
                return std::make_shared<PopupButtonWithEnumDirective<Pace>::CodeBlockExecutableSpecialized>(
                    [](PopUpButtonBrick&, PopUpButtonBrickBinding<Pace>&, Assembly*) {});
            },
            [] { return new PopUpButtonBrick; }},
        SpecializedCase{"SegmentedControlWithEnum",
                        [] {
                            return std::make_shared<
                                SegmentedControlWithEnumDirective<Pace>::CodeBlockExecutableSpecialized>(
                                [](SegmentedControlBrick&, SegmentedControlBrickBinding<Pace>&, Assembly*) {
                                });
                        },
                        [] { return new SegmentedControlBrick; }}),
    [](const testing::TestParamInfo<SpecializedCase>& info) { return std::string(info.param.name); });

} // namespace
