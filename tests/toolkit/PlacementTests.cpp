/*
 * Checks how place() turns a direction into a constraint whose constant is a signed inset of the
 * current factory. Which factory is current is shared state: creating a Wall or calling
 * makeCurrent() changes it, a brick closure sees the factory that adds the brick, and the first
 * walk up to the top-level factory replaces it. Tests that depend on that first walk, or on there
 * being no factory, run their bodies in a child process.
 */
#include "toolkit/BricksFactory.h"
#include "toolkit/LayoutConstraintMakerWithRelation.h"
#include "toolkit/ViewConstraints.h"
#include "toolkit/Wall.h"

#include "platform/layout/LayoutView.h"

#include <gtest/gtest.h>

namespace {

using A = LayoutAttribute;
using D = SmartLayoutDirectionsType;

// One expected result, read as: subjectAttribute of the subject equals relatedAttribute of the
// other view plus constant.
struct PlaceRow {
    D direction;
    A subjectAttribute;
    A relatedAttribute;
    double constant; // with horizontal inset 12 and vertical inset 4
};

// Coordinates grow rightwards and downwards, so a gap that moves the subject left or up is
// negative: below means top = bottom + 4, before means right = left - 12. Centres and baselines
// take no inset.
const PlaceRow kPlaceTable[] = {
    {D::below, A::top, A::bottom, 4},
    {D::above, A::bottom, A::top, -4},
    {D::before, A::right, A::left, -12},
    {D::after, A::left, A::right, 12},
    {D::top, A::top, A::top, 4},
    {D::bottom, A::bottom, A::bottom, -4},
    {D::left, A::left, A::left, 12},
    {D::right, A::right, A::right, -12},
    {D::centerX, A::centerX, A::centerX, 0},
    {D::centerY, A::centerY, A::centerY, 0},
    {D::baseline, A::firstBaseline, A::firstBaseline, 0},
    {D::firstBaseline, A::firstBaseline, A::firstBaseline, 0},
    {D::lastBaseline, A::lastBaseline, A::lastBaseline, 0},
};

TEST(PlacementTest, EveryDirectionTakesTheCurrentFactorysSignedInset) {
    Wall wall;
    wall.factory().setHorizontalInset(12);
    wall.factory().setVerticalInset(4);
    QWidget* subject = new QWidget(&wall);
    QWidget* other = new QWidget(&wall);
    wall.factory().makeCurrent();
    for (const PlaceRow& row : kPlaceTable) {
        SCOPED_TRACE(static_cast<int>(row.direction));
        auto constraints = makeConstraints(
            subject, [&](LayoutConstraintMaker& make) { make.andView(other).place(row.direction); });
        ASSERT_EQ(constraints.size(), 1u);
        EXPECT_EQ(constraints[0]->firstView(), subject);
        EXPECT_EQ(constraints[0]->firstAttribute(), row.subjectAttribute);
        EXPECT_EQ(constraints[0]->secondView(), other);
        EXPECT_EQ(constraints[0]->secondAttribute(), row.relatedAttribute);
        EXPECT_EQ(constraints[0]->relation(), LayoutRelation::equal);
        EXPECT_DOUBLE_EQ(constraints[0]->multiplier(), 1.0);
        EXPECT_DOUBLE_EQ(constraints[0]->constant(), row.constant);
        EXPECT_TRUE(constraints[0]->isRequired());
        // makeConstraints() builds without activating, so the contradictory rows can share the
        // same two views.
        EXPECT_FALSE(constraints[0]->isActive());
    }
}

TEST(PlacementTest, InsideABrickClosureTheAddingFactoryIsCurrent) {
    Wall wall;
    wall.factory().setHorizontalInset(8);
    wall.factory().setVerticalInset(8);
    Wall other; // its factory is current now
    // The closure must get wall's insets of 8 although the factory of other is current when the
    // brick is added.
    wall.factory().wall(std::nullopt, [](LayoutConstraintMaker& make) {
        make.container().place(D::top).place(D::bottom).place(D::left).place(D::right);
    });
    const auto& installed = LayoutView::of(&wall)->constraints();
    ASSERT_EQ(installed.size(), 4u);
    const std::pair<A, double> expected[] = {{A::top, 8}, {A::bottom, -8}, {A::left, 8}, {A::right, -8}};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(installed[i]->firstAttribute(), expected[i].first);
        EXPECT_EQ(installed[i]->secondView(), &wall);
        EXPECT_DOUBLE_EQ(installed[i]->constant(), expected[i].second);
    }
}

// The first place() finds no vertical inset on factory, walks up to the top level and gets 8. That
// walk also makes the top-level factory current, so the second place() yields 8 as well, not the
// 20 set on factory. This holds only if the top-level factory has not been made before.
TEST(PlacementFreshProcessTest, TheFirstWalkToTheTopMakesTheTopLevelFactoryCurrent) {
    EXPECT_EXIT(
        {
            auto factory = BricksFactory::create();
            factory->setHorizontalInset(20);
            QWidget parent;
            QWidget* subject = new QWidget(&parent);
            auto constraints = makeConstraints(
                subject, [](LayoutConstraintMaker& make) { make.container().place(D::top).place(D::left); });
            const bool ok = constraints.size() == 2 && constraints[0]->constant() == 8.0 &&
                            constraints[1]->constant() == 8.0 &&
                            BricksFactory::current() == &BricksFactory::topLevel();
            std::_Exit(ok ? 0 : 1); // no exit-time handlers: only the answer counts
        },
        testing::ExitedWithCode(0), "");
}

// A factory held only as the current one stays alive while place() walks its insets up to the
// top-level factory, which that walk makes, and makes current, on its first use.
bool inInsetWalk = false;
bool freedDuringInsetWalk = false;

class WalkProbeFactory : public BricksFactory {
public:
    ~WalkProbeFactory() override {
        if (inInsetWalk)
            freedDuringInsetWalk = true;
    }
    // The flag is up only during the base class's walk, so a release before or after it does not
    // count as a failure.
    double insetFor(LayoutAttribute attribute) override {
        inInsetWalk = true;
        const double inset = BricksFactory::insetFor(attribute);
        inInsetWalk = false;
        return inset;
    }
};

// The temporary pointer is gone after its statement, leaving the current slot as the sole owner.
// When the walk puts the top-level factory in that slot, the probe would die inside its own
// insetFor() unless place() held it too.
TEST(PlacementFreshProcessTest, TheCurrentFactoryOutlivesTheWalkThatReplacesIt) {
    EXPECT_EXIT(
        {
            std::shared_ptr<WalkProbeFactory>(new WalkProbeFactory())->makeCurrent(); // held by nothing else
            QWidget parent;
            QWidget* subject = new QWidget(&parent);
            auto constraints = makeConstraints(
                subject, [](LayoutConstraintMaker& make) { make.container().place(D::left); });
            const bool ok =
                !freedDuringInsetWalk && constraints.size() == 1 && constraints[0]->constant() == 8.0;
            std::_Exit(ok ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
}

// GoogleTest runs suites named with the ending DeathTest first, so ordinary tests in the same
// program have not yet left a factory current.
TEST(PlacementDeathTest, WithoutAnyFactoryPlacementStopsTheProgram) {
    EXPECT_DEATH(
        {
            QWidget parent;
            QWidget* subject = new QWidget(&parent);
            makeConstraints(subject, [](LayoutConstraintMaker& make) { make.container().place(D::top); });
        },
        "Fatal error");
}

} // namespace
