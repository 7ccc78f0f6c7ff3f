/*
 * Checks the special walls and the remaining controls that a wall's factory can make. Tab pages
 * are shown by passing the page's own wall, and an effect wall hands its bricks on to an inner
 * effect view. The grid and fixed-size walls are built directly and checked for their settings.
 * The tab and effect walls come from the factory of a root wall, and each effect wall brings a
 * factory of its own for what goes inside it.
 */
#include "toolkit/BricksFactory.h"
#include "toolkit/GridWall.h"
#include "toolkit/PushButtonBrick.h"
#include "toolkit/TabWall.h"
#include "toolkit/ViewHierarchy.h"
#include "toolkit/VisualEffectView.h"
#include "toolkit/Wall.h"
#include "toolkit/WallWithInstrinsicSize.h"
#include "toolkit/WallWithSpecialEffectsView.h"
#include "toolkit/WallWithUnconfiguredSpecialEffectsView.h"

#include "foundation/IntegerTextField.h"
#include "foundation/PopUpButton.h"
#include "foundation/ViewWithInstrinsicSize.h"
#include "platform/layout/LayoutView.h"
#include "platform/layout/TabViewItem.h"

#include <gtest/gtest.h>

namespace {

TEST(TabWallTest, PagesAreNumberedAndOnlyItsOwnWallsCanBeShown) {
    Wall root;
    TabWall* tabs = root.factory().tabWall({});
    EXPECT_EQ(tabs->tabViewType(), TabWall::noTabsNoBorderTabViewType);
    EXPECT_FALSE(tabs->drawsBackground());
    Wall* first = tabs->createNewWall();
    // Checked right after the first page is made, before the next pages can change which factory
    // is current.
    EXPECT_EQ(BricksFactory::current(), &first->factory());
    Wall* second = tabs->createNewWall();
    Wall* third = tabs->createNewWall();
    ASSERT_EQ(tabs->numberOfTabViewItems(), 3);
    // The identifiers are zero-based page numbers as text: "0", "1" and "2".
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(tabs->tabViewItemAtIndex(i)->identifier(), std::to_string(i));
    EXPECT_EQ(second->parentWidget(), tabs->tabViewItemAtIndex(1)->view());
    // The four constraints are held by the item's view, the parent, and not by the page's wall.
    EXPECT_EQ(LayoutView::of(tabs->tabViewItemAtIndex(1)->view())->constraints().size(), 4u);

    // Switching to a wall that is not one of the pages has no effect on which wall counts as
    // current, and does not stop the program.
    Wall stranger;
    tabs->switchToWall(&stranger);
    EXPECT_FALSE(tabs->isCurrentWall(&stranger));
    tabs->switchToWall(third);
    EXPECT_TRUE(tabs->isCurrentWall(third));
    EXPECT_FALSE(tabs->isCurrentWall(first));
    // The earlier switches may have asked for redraws too, so only the difference counts: showing
    // the same wall again adds 0, changing to another adds 1.
    const int requests = tabs->redisplayRequests();
    tabs->switchToWall(third); // already shown: no redraw
    EXPECT_EQ(tabs->redisplayRequests(), requests);
    tabs->switchToWall(first);
    EXPECT_EQ(tabs->redisplayRequests(), requests + 1);
}

TEST(SpecialWallsTest, GridAndIntrinsicSizeWallsHaveTheirSettings) {
    GridWall grid;
    EXPECT_EQ(grid.rowSpacing(), 8.0);
    EXPECT_EQ(grid.columnSpacing(), 8.0);
    EXPECT_EQ(grid.xPlacement(), GridCellPlacement::leading);
    EXPECT_EQ(grid.yPlacement(), GridCellPlacement::center);
    // Must be off, or the frame would be turned into constraints that compete with the explicit
    // ones.
    EXPECT_FALSE(LayoutView::of(&grid)->translatesAutoresizingMaskIntoConstraints());

    WallWithInstrinsicSize sized(QRectF(0, 0, 120, 40));
    // The rectangle's 120 by 40 reaches the layout as the intrinsic size. Without a rectangle the
    // size is 0 by 0, which is a real size and not the -1 that stands for none.
    EXPECT_EQ(LayoutView::of(&sized)->intrinsicContentSize(), QSizeF(120, 40));
    WallWithInstrinsicSize zero;
    EXPECT_EQ(zero.intrinsicContentSize(), QSizeF(0, 0));
}

TEST(SpecialWallsTest, BricksOfASpecialEffectWallGoIntoItsEffectView) {
    Wall root;
    WallWithSpecialEffectsView* effects = root.factory().specialEffectWall(QSizeF(200, 100));
    EXPECT_EQ(effects->parentWidget(), &root);
    EXPECT_EQ(effects->effectView()->material(), VisualEffectView::darkMaterial);
    EXPECT_TRUE(effects->effectView()->vibrantDark());
    PushButtonBrick* button = effects->factory().pushButton("Inside", {});
    // The effect wall's factory keeps two targets apart: containerView() is still the wall, but a
    // new control gets the effect view as its parent.
    EXPECT_EQ(button->parentWidget(), effects->effectView());
    EXPECT_EQ(effects->factory().containerView(), effects);

    WallWithUnconfiguredSpecialEffectsView* plain = root.factory().unconfiguredSpecialEffectWall();
    // The unconfigured wall has the same division into wall and effect view, but comes without the
    // dark material.
    EXPECT_NE(plain->effectView()->material(), VisualEffectView::darkMaterial);
    EXPECT_EQ(plain->factory().elementCreationTarget(), plain->effectView());
}

TEST(BrickOperationsTest, TheRemainingOperationsMakeTheirControls) {
    Wall root;
    BricksFactory& factory = root.factory();
    PushButtonBrick* borderless = factory.borderlessButton("Flat", {});
    EXPECT_TRUE(borderless->isFlat());
    EXPECT_EQ(borderless->buttonType(), 5);
    PushButtonBrick* help = factory.helpButton({});
    EXPECT_EQ(help->text(), "");
    EXPECT_EQ(help->bezelStyle(), 9);
    EXPECT_EQ(accessibilityIdentifier(help), "");
    IntegerTextField* number = factory.integerTextField(12, 0, 99);
    EXPECT_EQ(number->integerValue(), 12);
    PopUpButton* pullDown = factory.pullDownButton(std::string("Menu"));
    EXPECT_TRUE(pullDown->pullsDown());
    EXPECT_EQ(pullDown->parentWidget(), &root);
    ViewWithInstrinsicSize* fixed = factory.viewWithIntrinicSize(QSizeF(30, 20));
    EXPECT_EQ(fixed->intrinsicContentSize(), QSizeF(30, 20));
    // The factory remembers the last two views it made, so these checks hold only while nothing is
    // added between the pull-down button, the fixed view and here.
    EXPECT_EQ(factory.currentView(), fixed);
    EXPECT_EQ(factory.previous(), pullDown);
    // A fractional size is kept as given, for the view and for layout.
    ViewWithInstrinsicSize* fractional = factory.viewWithIntrinicSize(QSizeF(10.5, 20.7));
    EXPECT_EQ(fractional->intrinsicContentSize(), QSizeF(10.5, 20.7));
    EXPECT_EQ(LayoutView::of(fractional)->intrinsicContentSize(), QSizeF(10.5, 20.7));
}

TEST(SpecialWallsDeathTest, GridAndEffectWallsAreMadeInCodeOnly) {
    EXPECT_DEATH(GridWall::initWithCoder(), "GridWall must be created in code");
    EXPECT_DEATH(WallWithSpecialEffectsView::initWithCoder(),
                 "WallWithSpecialEffectsView must be created in code");
}

} // namespace
