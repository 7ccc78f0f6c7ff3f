/*
 * Exercises how a BricksFactory makes bricks, places them in its container and hands settings
 * down. Sizes and insets that a factory has not set are looked up through the enclosing walls and
 * end at a top-level factory. Making a wall or a factory and adding a brick change a process-wide
 * current factory, so the order of calls decides what current() returns. Adding a brick can also
 * give it its superview, run the layout closure, apply a size and derive accessibility texts, and
 * the tests check these effects separately.
 */
#include "toolkit/BricksFactory.h"
#include "toolkit/ControlSize.h"
#include "toolkit/LayoutConstraintMakerWithRelation.h"
#include "toolkit/PushButtonBrick.h"
#include "toolkit/SegmentedControlBrick.h"
#include "toolkit/SmartTextField.h"
#include "toolkit/ViewHierarchy.h"
#include "toolkit/Wall.h"

#include "foundation/TextField.h"
#include "platform/layout/LayoutView.h"

#include "foundation/PopUpButton.h"

#include <gtest/gtest.h>

namespace {

using A = LayoutAttribute;
using D = SmartLayoutDirectionsType;

// create() gives a factory that belongs to no view: it becomes current at once, but has no
// container and no target to put bricks into.
TEST(BricksFactoryTest, ANewFactoryIsCurrentWithNothingSet) {
    auto factory = BricksFactory::create();
    EXPECT_EQ(BricksFactory::current(), factory.get());
    EXPECT_EQ(factory->brickSize(), BrickSize::inherited);
    EXPECT_FALSE(factory->horizontalInset().has_value());
    EXPECT_FALSE(factory->verticalInset().has_value());
    EXPECT_EQ(factory->currentView(), nullptr);
    EXPECT_EQ(factory->previous(), nullptr);
    EXPECT_EQ(factory->containerView(), nullptr);
    EXPECT_EQ(factory->elementCreationTarget(), nullptr);
}

TEST(BricksFactoryTest, TheNewestWallsFactoryIsCurrent) {
    Wall first;
    Wall second;
    EXPECT_EQ(BricksFactory::current(), &second.factory());
    EXPECT_EQ(second.factory().containerView(), &second);
    EXPECT_EQ(second.factory().elementCreationTarget(), &second);
}

TEST(BricksFactoryTest, AFactoryWithoutContainerInheritsTheTopLevelInsetsAndStandardSize) {
    auto factory = BricksFactory::create();
    // Nothing is set and there is no enclosing wall, so the 8 points come from the top-level
    // factory.
    EXPECT_DOUBLE_EQ(factory->insetFor(A::left), 8.0);
    EXPECT_DOUBLE_EQ(factory->insetFor(A::top), 8.0);
    auto* button = factory->pushButton("Go", [] {});
    EXPECT_EQ(controlSize(button), ControlSize::regular);
    EXPECT_EQ(button->font().pixelSize(), 13);
    // Without a creation target the button got no parent, so the test has to free it.
    delete button;
}

TEST(BricksFactoryTest, InsetsAreInheritedFromTheEnclosingWallPerAxis) {
    Wall outer;
    // Only the horizontal axis is set, which shows that the axes are looked up separately:
    // trailing gives -20 from the outer wall, while top still ends at the top-level 8.
    outer.factory().setHorizontalInset(20);
    Wall* inner = outer.factory().wall();
    EXPECT_DOUBLE_EQ(inner->factory().insetFor(A::left), 20);
    EXPECT_DOUBLE_EQ(inner->factory().insetFor(A::trailing), -20);
    EXPECT_DOUBLE_EQ(inner->factory().insetFor(A::top), 8.0);

    // A wall further down, inside a plain view inside the inner wall.
    auto* plain = new QWidget();
    addSubview(inner, plain);
    auto* deepest = new Wall();
    addSubview(plain, deepest);
    // Set after the deepest wall was placed and still seen by it, so insets are resolved when
    // asked for. The lookup passes the plain view, takes 4 from the inner wall for the bottom
    // (-4), and goes on to the outer wall's 20 for the right edge (-20).
    inner->factory().setVerticalInset(4);
    EXPECT_DOUBLE_EQ(deepest->factory().insetFor(A::bottom), -4);
    EXPECT_DOUBLE_EQ(deepest->factory().insetFor(A::right), -20);
    // A wall's own setting wins over its container's.
    deepest->factory().setHorizontalInset(3);
    EXPECT_DOUBLE_EQ(deepest->factory().insetFor(A::leading), 3);
}

TEST(BricksFactoryTest, InsetForGivesSignedSpacingPerAttribute) {
    Wall outer;
    outer.factory().setHorizontalInset(8);
    outer.factory().setVerticalInset(4);
    Wall* inner = outer.factory().wall();
    // Leading and top edges count inwards as positive, the opposite edges as negative. Centres,
    // sizes and baselines have no inset, so they give 0 whatever the walls have set.
    const std::pair<A, double> table[] = {
        {A::left, 8},           {A::leading, 8},       {A::right, -8},
        {A::trailing, -8},      {A::top, 4},           {A::bottom, -4},
        {A::centerX, 0},        {A::centerY, 0},       {A::width, 0},
        {A::height, 0},         {A::firstBaseline, 0}, {A::lastBaseline, 0},
        {A::notAnAttribute, 0},
    };
    // The attribute's name is added to the message because a failure inside the loop would not
    // otherwise say which row it came from.
    for (const auto& [attribute, inset] : table)
        EXPECT_DOUBLE_EQ(inner->factory().insetFor(attribute), inset) << layoutAttributeName(attribute);
}

TEST(BricksFactoryTest, TheCurrentFactoryFollowsMakingAndAdding) {
    // The top-level factory exists already, as in any process that has added a brick.
    BricksFactory::topLevel();
    Wall wall;
    Wall* child = wall.factory().wall();
    // Making the child made its factory current; adding it made the maker current again.
    EXPECT_EQ(BricksFactory::current(), &wall.factory());
    EXPECT_EQ(child->factory().containerView(), child);
    // Adding through a factory makes that factory current, so current() moves to the child here
    // and back to the wall with the next button.
    child->factory().pushButton("A", [] {});
    EXPECT_EQ(BricksFactory::current(), &child->factory());
    wall.factory().pushButton("B", [] {});
    EXPECT_EQ(BricksFactory::current(), &wall.factory());
}

TEST(BricksFactoryTest, CurrentViewAndPreviousFollowTheBricks) {
    Wall wall;
    auto* a = wall.factory().pushButton("A", [] {});
    EXPECT_EQ(wall.factory().currentView(), a);
    // The first brick has nothing before it, so previous() is null until a second one is added.
    // After A, B and C it is B, the brick before the current one.
    EXPECT_EQ(wall.factory().previous(), nullptr);
    auto* b = wall.factory().pushButton("B", [] {});
    auto* c = wall.factory().pushButton("C", [] {});
    EXPECT_EQ(wall.factory().currentView(), c);
    EXPECT_EQ(wall.factory().previous(), b);
}

TEST(BricksFactoryTest, AddingABrickPlacesItAndRunsTheClosureWithTheTargetAsSuperview) {
    Wall wall;
    QWidget* seenSuperview = nullptr;
    auto* button = wall.factory().pushButton(
        "OK", [] {},
        [&](LayoutConstraintMaker& make) {
            // The parent is read while the closure runs. A closure can relate the brick to its
            // container, so the brick has to be in the wall by then.
            seenSuperview = make.subject()->parentWidget();
            make.container().pin(D::top, 28).pin(D::left);
        });
    EXPECT_EQ(button->parentWidget(), &wall);
    EXPECT_EQ(seenSuperview, &wall);
    EXPECT_FALSE(LayoutView::of(button)->translatesAutoresizingMaskIntoConstraints());
    // The constraints are held by the wall and not by the button, in the order in which the
    // closure made them: top with 28 first, then left.
    const auto& installed = LayoutView::of(&wall)->constraints();
    ASSERT_EQ(installed.size(), 2u);
    EXPECT_EQ(installed[0]->firstView(), button);
    EXPECT_DOUBLE_EQ(installed[0]->constant(), 28);
}

TEST(BricksFactoryTest, WithoutElementCreationTargetTheBrickIsNotPlaced) {
    // The top-level factory exists already, as in any process that has added a brick.
    BricksFactory::topLevel();
    auto factory = BricksFactory::create();
    bool closureRan = false;
    auto* button = factory->pushButton(
        "Loose", [] {}, [&](LayoutConstraintMaker&) { closureRan = true; });
    // With no target the closure is skipped, as there is no container to pin to. The rest of the
    // work still happens: the factory becomes current, the button becomes its current view and the
    // title becomes the identifier.
    EXPECT_EQ(button->parentWidget(), nullptr);
    EXPECT_FALSE(closureRan);
    EXPECT_EQ(BricksFactory::current(), factory.get());
    EXPECT_EQ(factory->currentView(), button);
    EXPECT_EQ(accessibilityIdentifier(button), "Loose");
    delete button;
}

TEST(BricksFactoryTest, InheritedSmallSizeReachesBricksControlsButNotWalls) {
    Wall outer;
    outer.factory().setBrickSize(BrickSize::small);
    Wall* inner = outer.factory().wall();
    // A wall is a container, so it stays regular even where the inherited size is small. It still
    // passes the size on: the button inside comes out small with an 11 pixel font.
    EXPECT_EQ(controlSize(inner), ControlSize::regular);

    auto* button = inner->factory().pushButton("Small", [] {});
    EXPECT_EQ(controlSize(button), ControlSize::small);
    EXPECT_EQ(button->font().pixelSize(), 11);

    auto* popUp = new PopUpButton();
    // Taken before the control is added, so the comparison below shows that adding changes the
    // control size alone.
    const QFont fontBefore = popUp->font();
    inner->factory().internalAddBrick(popUp, {});
    EXPECT_EQ(controlSize(popUp), ControlSize::small);
    EXPECT_EQ(popUp->font(), fontBefore); // a plain control keeps its font

    // A bare QWidget is no control, so the inherited size passes it by.
    auto* plain = new QWidget();
    inner->factory().internalAddBrick(plain, {});
    EXPECT_EQ(controlSize(plain), ControlSize::regular);
}

TEST(BricksFactoryTest, MiniSizeReachesLabelsAndPlainControls) {
    Wall wall;
    wall.factory().setBrickSize(BrickSize::mini);
    TextField* label = wall.factory().label("Tiny");
    EXPECT_EQ(controlSize(label), ControlSize::mini);
    EXPECT_EQ(label->font().pixelSize(), 9);
    auto* popUp = new PopUpButton();
    wall.factory().internalAddBrick(popUp, {});
    EXPECT_EQ(controlSize(popUp), ControlSize::mini);

    // Standard sets no size at all: bricks already made smaller keep their size.
    wall.factory().setBrickSize(BrickSize::standard);
    auto* smallPopUp = new PopUpButton();
    setControlSize(smallPopUp, ControlSize::small);
    wall.factory().internalAddBrick(smallPopUp, {});
    EXPECT_EQ(controlSize(smallPopUp), ControlSize::small);
    // The button is made mini by hand before it is added, to show that adding it under the
    // standard size does not reset it to regular.
    auto* miniButton = new PushButtonBrick("Mini", [] {});
    miniButton->mini();
    wall.factory().internalAddBrick(miniButton, {});
    EXPECT_EQ(controlSize(miniButton), ControlSize::mini);
}

TEST(BricksFactoryTest, AccessibilityTextComesFromTitlesOfButtonsAndLabels) {
    Wall wall;
    TextField* label = wall.factory().label("Take a Break Now:");
    EXPECT_EQ(accessibilityIdentifier(label), "Take a Break Now:");
    EXPECT_EQ(accessibilityLabel(label), "Take a Break Now:");

    // An empty title gives an empty identifier.
    TextField* emptyLabel = wall.factory().label("");
    EXPECT_EQ(accessibilityIdentifier(emptyLabel), "");

    // The text of an editable field is content and not a title, so it is not used as identifier or
    // label.
    SmartTextField* field = wall.factory().textField(std::string("typed text"));
    EXPECT_TRUE(field->isEditable());
    EXPECT_EQ(field->stringValue(), "typed text");
    EXPECT_EQ(accessibilityIdentifier(field), "");
    EXPECT_EQ(accessibilityLabel(field), "");

    auto* untitled = wall.factory().pushButton("", [] {});
    EXPECT_EQ(accessibilityIdentifier(untitled), "");

    // Texts set before the brick is added take precedence over those derived from the title.
    auto* named = new PushButtonBrick(std::string("Title"), [] {});
    setAccessibilityIdentifier(named, "custom");
    setAccessibilityLabel(named, "Custom label");
    wall.factory().internalAddBrick(named, {});
    EXPECT_EQ(accessibilityIdentifier(named), "custom");
    EXPECT_EQ(accessibilityLabel(named), "Custom label");
}

TEST(BricksFactoryTest, WallWithSizeInstallsTheClosureFirstThenWidthAndHeight) {
    Wall parent;
    Wall* row = parent.factory().wall(
        QSizeF(400, 30), [](LayoutConstraintMaker& make) { make.container().pin(D::top).pin(D::left); });
    EXPECT_EQ(row->parentWidget(), &parent);
    const auto& installed = LayoutView::of(&parent)->constraints();
    // Two constraints come from the closure and two from the size. Width and height are plain
    // constants with no second item, and they come last.
    ASSERT_EQ(installed.size(), 4u);
    EXPECT_EQ(installed[0]->firstAttribute(), A::top);
    EXPECT_EQ(installed[1]->firstAttribute(), A::left);
    EXPECT_EQ(installed[2]->firstAttribute(), A::width);
    EXPECT_DOUBLE_EQ(installed[2]->constant(), 400);
    EXPECT_EQ(installed[2]->secondItem(), nullptr);
    EXPECT_EQ(installed[3]->firstAttribute(), A::height);
    EXPECT_DOUBLE_EQ(installed[3]->constant(), 30);

    Wall* bare = parent.factory().wall();
    EXPECT_EQ(bare->parentWidget(), &parent);
    // A wall made without size or closure is placed but adds no constraints, so the count is still
    // 4.
    EXPECT_EQ(LayoutView::of(&parent)->constraints().size(), 4u);
}

TEST(BricksFactoryTest, FactoryForFindsTheNearestWall) {
    Wall wall;
    auto* plain = new QWidget();
    addSubview(&wall, plain);
    // The search climbs through parents: from here it passes the plain view and stops at the wall.
    // A view with no wall above it gets the top-level factory.
    auto* deeper = new QWidget(plain);
    EXPECT_EQ(&BricksFactory::factoryFor(&wall), &wall.factory());
    EXPECT_EQ(&BricksFactory::factoryFor(deeper), &wall.factory());
    QWidget orphan;
    EXPECT_EQ(&BricksFactory::factoryFor(&orphan), &BricksFactory::topLevel());
}

TEST(BricksFactoryTest, MakeFactoryServesAnyView) {
    // The host is declared before the factory, so it is destroyed after it; the button goes with
    // the host as its child.
    QWidget host;
    auto factory = BricksFactory::makeFactory(&host);
    EXPECT_EQ(BricksFactory::current(), factory.get());
    EXPECT_EQ(factory->containerView(), &host);
    EXPECT_EQ(factory->elementCreationTarget(), &host);
    auto* button = factory->pushButton("In host", [] {});
    EXPECT_EQ(button->parentWidget(), &host);
}

TEST(BricksFactoryTest, SegmentedControlLabelsItsSegmentsInOrder) {
    Wall wall;
    std::vector<int> selections;
    auto* control = wall.factory().segmentedControl({"One", "Two", "Three"},
                                                    [&](int index) { selections.push_back(index); });
    ASSERT_EQ(control->segmentCount(), 3);
    EXPECT_EQ(control->label(0), "One");
    EXPECT_EQ(control->label(2), "Three");
    // Setting the index calls the selection closure. The list holds just this 2, so filling in the
    // three segments did not call it.
    control->setCurrentIndex(2);
    EXPECT_EQ(selections, (std::vector<int>{2}));
    // An empty list of titles is allowed and gives a control with no segments.
    auto* empty = wall.factory().segmentedControl({}, [](int) {});
    EXPECT_EQ(empty->segmentCount(), 0);
}

// The first use of the top-level factory makes it current; checked in a
// fresh process (the death test re-runs the binary for the child).
TEST(BricksFactoryFreshProcessTest, ResolvingTheFirstInheritedSizeMakesTheTopLevelFactoryCurrent) {
    // The first label has to look up an inherited size, which creates the top-level factory and
    // leaves it current instead of the wall's. With the second label it exists already, so the
    // wall's factory stays current. The result leaves the child process as its exit code, since
    // variables set there do not reach the parent.
    EXPECT_EXIT(
        {
            Wall wall;
            wall.factory().label("First");
            const bool topLevelIsCurrent = BricksFactory::current() == &BricksFactory::topLevel();
            wall.factory().label("Second");
            const bool wallIsCurrentAgain = BricksFactory::current() == &wall.factory();
            std::_Exit(topLevelIsCurrent && wallIsCurrentAgain
                           ? 0
                           : 1); // no exit-time handlers: only the answer counts
        },
        testing::ExitedWithCode(0), "");
}

} // namespace
