/*
 * Checks how the constraint maker turns chained calls into constraints, and where the helpers
 * install the result. A closure receives a maker for one subject view; sizes act on the subject
 * alone, while container and andView give a relation to a second view. Both add to one ordered
 * list, which is why the tests compare constraints by index. makeConstraints only returns that
 * list, applyConstraints puts it on the view itself, and addView parents the view and puts it on
 * the parent.
 */
#include "toolkit/LayoutConstraintMaker.h"
#include "toolkit/LayoutConstraintMakerWithRelation.h"
#include "toolkit/ViewConstraints.h"

#include "platform/layout/LayoutView.h"

#include <QWidget>

#include <gtest/gtest.h>

namespace {

using A = LayoutAttribute;
using D = SmartLayoutDirectionsType;

// The expected form of one constraint, read as first.attribute relation multiplier *
// second.attribute + constant. A size constraint has a null second view and notAnAttribute on that
// side. The priority may be left out when it is the required one.
struct Expected {
    QWidget* first;
    A firstAttribute;
    LayoutRelation relation;
    QWidget* second;
    A secondAttribute;
    double multiplier;
    double constant;
    LayoutPriority priority = LayoutPriorityRequired;
};

// ASSERT_TRUE leaves only this helper when the pointer is null, which avoids dereferencing it; the
// calling test goes on with its next check.
void expectConstraint(const LayoutConstraintPtr& constraint, const Expected& expected) {
    ASSERT_TRUE(constraint);
    EXPECT_EQ(constraint->firstView(), expected.first);
    EXPECT_EQ(constraint->firstAttribute(), expected.firstAttribute);
    EXPECT_EQ(constraint->relation(), expected.relation);
    EXPECT_EQ(constraint->secondView(), expected.second);
    EXPECT_EQ(constraint->secondAttribute(), expected.secondAttribute);
    EXPECT_DOUBLE_EQ(constraint->multiplier(), expected.multiplier);
    EXPECT_DOUBLE_EQ(constraint->constant(), expected.constant);
    EXPECT_FLOAT_EQ(constraint->priority(), expected.priority);
}

class LayoutConstraintMakerTest : public testing::Test {
protected:
    // Declared before the two children because members are initialised in order and both take its
    // address. As their Qt parent it also deletes them.
    QWidget parent;
    QWidget* child = new QWidget(&parent);
    QWidget* other = new QWidget(&parent);
};

// One direction with the attributes that pin should give the subject and the related view, and the
// single attribute that the direction translates to.
struct DirectionRow {
    D direction;
    A subjectAttribute;
    A relatedAttribute;
    A translated;
};

// The first four directions join two different edges, so no single attribute can stand for them
// and they translate to notAnAttribute. The others use the same attribute on both sides, with
// baseline counting as firstBaseline.
const DirectionRow kDirectionTable[] = {
    {D::below, A::top, A::bottom, A::notAnAttribute},
    {D::above, A::bottom, A::top, A::notAnAttribute},
    {D::before, A::right, A::left, A::notAnAttribute},
    {D::after, A::left, A::right, A::notAnAttribute},
    {D::top, A::top, A::top, A::top},
    {D::bottom, A::bottom, A::bottom, A::bottom},
    {D::left, A::left, A::left, A::left},
    {D::right, A::right, A::right, A::right},
    {D::centerX, A::centerX, A::centerX, A::centerX},
    {D::centerY, A::centerY, A::centerY, A::centerY},
    {D::baseline, A::firstBaseline, A::firstBaseline, A::firstBaseline},
    {D::firstBaseline, A::firstBaseline, A::firstBaseline, A::firstBaseline},
    {D::lastBaseline, A::lastBaseline, A::lastBaseline, A::lastBaseline},
};

// The inset becomes the constant with its sign kept, whatever the direction. For below, 8 gives
// child.top = other.bottom + 8, a gap; for before, 8 gives child.right = other.left + 8, an
// overlap, so a gap there takes a negative inset.
TEST_F(LayoutConstraintMakerTest, EveryDirectionPinsItsAttributePairWithTheInsetUnchanged) {
    for (const DirectionRow& row : kDirectionTable) {
        // Adds the direction's number to any failure message, as the loop would otherwise hide
        // which row failed.
        SCOPED_TRACE(static_cast<int>(row.direction));
        for (double inset : {0.0, 8.0, -3.5}) {
            auto constraints = makeConstraints(
                child, [&](LayoutConstraintMaker& make) { make.andView(other).pin(row.direction, inset); });
            ASSERT_EQ(constraints.size(), 1u);
            expectConstraint(constraints[0], {child, row.subjectAttribute, LayoutRelation::equal, other,
                                              row.relatedAttribute, 1.0, inset});
        }
        EXPECT_EQ(translateSmartLayoutDirectionsToNSLayoutAttribute(row.direction), row.translated);
    }
}

// Fixes the numbers behind the names: reordering LayoutAttribute would pass the checks by name but
// fail here. The direction below has no single attribute and so gives 0.
TEST_F(LayoutConstraintMakerTest, AttributeRawValuesAreThoseOfThePlatform) {
    EXPECT_EQ(static_cast<int>(translateSmartLayoutDirectionsToNSLayoutAttribute(D::baseline)), 12);
    EXPECT_EQ(static_cast<int>(translateSmartLayoutDirectionsToNSLayoutAttribute(D::lastBaseline)), 11);
    EXPECT_EQ(static_cast<int>(translateSmartLayoutDirectionsToNSLayoutAttribute(D::below)), 0);
    EXPECT_EQ(static_cast<int>(translateSmartLayoutDirectionsToNSLayoutAttribute(D::centerY)), 10);
}

// The order top, bottom, left, right is part of what is checked, since callers can pick a
// constraint out of the result by index.
TEST_F(LayoutConstraintMakerTest, FillContainerMakesTopBottomLeftRightAgainstTheSuperview) {
    auto constraints = makeConstraints(child, [](LayoutConstraintMaker& make) { make.fillContainer(); });
    ASSERT_EQ(constraints.size(), 4u);
    const A order[] = {A::top, A::bottom, A::left, A::right};
    for (size_t i = 0; i < 4; ++i)
        expectConstraint(constraints[i],
                         {child, order[i], LayoutRelation::equal, &parent, order[i], 1.0, 0.0});
}

// Each call adds its own constraint, and none replaces or is checked against an earlier one. A
// height of 196, a minimum of 30 and a maximum of 10 cannot all hold, yet six constraints come
// back, because nothing is solved here.
TEST_F(LayoutConstraintMakerTest, SizeOperationsConstrainTheSubjectAlone) {
    auto constraints = makeConstraints(child, [](LayoutConstraintMaker& make) {
        make.width(400).height(196).minWidth(10).maxWidth(20).minHeight(30).maxHeight(10);
    });
    ASSERT_EQ(constraints.size(), 6u);
    const auto none = A::notAnAttribute;
    expectConstraint(constraints[0], {child, A::width, LayoutRelation::equal, nullptr, none, 1.0, 400});
    expectConstraint(constraints[1], {child, A::height, LayoutRelation::equal, nullptr, none, 1.0, 196});
    expectConstraint(constraints[2],
                     {child, A::width, LayoutRelation::greaterThanOrEqual, nullptr, none, 1.0, 10});
    expectConstraint(constraints[3],
                     {child, A::width, LayoutRelation::lessThanOrEqual, nullptr, none, 1.0, 20});
    expectConstraint(constraints[4],
                     {child, A::height, LayoutRelation::greaterThanOrEqual, nullptr, none, 1.0, 30});
    expectConstraint(constraints[5],
                     {child, A::height, LayoutRelation::lessThanOrEqual, nullptr, none, 1.0, 10});
}

// The same method names mean different things on the two objects: on the maker width(400) is a
// constant, but after andView width(0.5) is a factor. If other were 200 wide, child would be 100.
TEST_F(LayoutConstraintMakerTest, RelationSizesTakeAMultiplierNotAConstant) {
    auto constraints = makeConstraints(
        child, [&](LayoutConstraintMaker& make) { make.andView(other).width(0.5).height(2); });
    ASSERT_EQ(constraints.size(), 2u);
    expectConstraint(constraints[0], {child, A::width, LayoutRelation::equal, other, A::width, 0.5, 0});
    expectConstraint(constraints[1], {child, A::height, LayoutRelation::equal, other, A::height, 2, 0});
}

// The first attribute belongs to the subject and the second to the related view, so the first pin
// reads child.right = other.left + 200. Chained pins keep the same related view.
TEST_F(LayoutConstraintMakerTest, PinWithTwoAttributesAddsTheInsetUnchanged) {
    auto constraints = makeConstraints(child, [&](LayoutConstraintMaker& make) {
        make.andView(other).pin(A::right, A::left, 200).pin(A::bottom, A::bottom, -1);
    });
    ASSERT_EQ(constraints.size(), 2u);
    expectConstraint(constraints[0], {child, A::right, LayoutRelation::equal, other, A::left, 1, 200});
    expectConstraint(constraints[1], {child, A::bottom, LayoutRelation::equal, other, A::bottom, 1, -1});
}

// A priority call changes the constraint added last at that moment and leaves earlier ones at
// 1000. With no constraint yet it does nothing, rather than failing or being kept for the next
// one.
TEST_F(LayoutConstraintMakerTest, PriorityOperationsChangeOnlyTheLastConstraint) {
    struct Row {
        const char* name;
        std::function<void(LayoutConstraintMaker&)> closure;
        // Also gives the expected number of constraints, so an empty list means that the closure
        // must produce none.
        std::vector<LayoutPriority> priorities;
    };
    const std::vector<Row> rows = {
        {"low before any constraint", [](auto& make) { make.lowPriority(); }, {}},
        {"low after width and height",
         [](auto& make) {
             // Only the height is last when lowPriority runs, so the width keeps 1000 and the
             // height drops to 250.
             make.width(1).height(2);
             make.lowPriority();
         },
         {1000, 250}},
        {"high on the maker",
         [](auto& make) {
             make.width(1);
             make.highPriority();
         },
         {750}},
        {"relation high after two pins",
         [](auto& make) { make.container().pin(D::left).pin(D::right).highPriority(); },
         {1000, 750}},
        {"relation low", [](auto& make) { make.container().pin(D::top).lowPriority(); }, {250}},
        {"fitting-size compression",
         [](auto& make) { make.container().pin(D::top).fittingSizeCompressionPriority(); },
         {50}},
        {"relation priority reaches a size constraint made by the maker",
         [&](auto& make) {
             // The relation adds nothing of its own here, so its lowPriority reaches back to the
             // height made by the maker. This works only while both share one list.
             make.height(5);
             make.andView(other).lowPriority();
         },
         {250}},
        {"relation priority on an empty list", [&](auto& make) { make.andView(other).highPriority(); }, {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        auto constraints = makeConstraints(child, row.closure);
        ASSERT_EQ(constraints.size(), row.priorities.size());
        for (size_t i = 0; i < constraints.size(); ++i)
            EXPECT_FLOAT_EQ(constraints[i]->priority(), row.priorities[i]);
    }
}

// The list holds four constraints from fillContainer and one width. They stay inactive and belong
// to no view until a caller applies them.
TEST_F(LayoutConstraintMakerTest, MakeConstraintsInstallsNothing) {
    auto constraints =
        makeConstraints(child, [](LayoutConstraintMaker& make) { make.fillContainer().width(3); });
    ASSERT_EQ(constraints.size(), 5u);
    for (const auto& constraint : constraints)
        EXPECT_FALSE(constraint->isActive());
    EXPECT_TRUE(LayoutView::of(&parent)->constraints().empty());
    EXPECT_TRUE(LayoutView::of(child)->constraints().empty());
}

// The view has no parent before the call, and container is fatal without one, so addView has to
// parent the view before it runs the closure.
TEST_F(LayoutConstraintMakerTest, AddViewMakesTheSubviewAndInstallsOnTheParentInOrder) {
    QWidget* added = new QWidget();
    addView(&parent, added,
            [](LayoutConstraintMaker& make) { make.container().pin(D::top, 28).pin(D::left); });
    EXPECT_EQ(added->parentWidget(), &parent);
    const auto& installed = LayoutView::of(&parent)->constraints();
    ASSERT_EQ(installed.size(), 2u);
    expectConstraint(installed[0], {added, A::top, LayoutRelation::equal, &parent, A::top, 1, 28});
    expectConstraint(installed[1], {added, A::left, LayoutRelation::equal, &parent, A::left, 1, 0});
    EXPECT_TRUE(installed[0]->isActive());
    // The child's own autoresizing setting is left alone.
    EXPECT_TRUE(LayoutView::of(added)->translatesAutoresizingMaskIntoConstraints());
}

// Installing on the view suits sizes, which involve no other view; the parent's list stays empty.
TEST_F(LayoutConstraintMakerTest, ApplyConstraintsInstallsOnTheViewItself) {
    applyConstraints(child, [](LayoutConstraintMaker& make) { make.width(400).height(196); });
    EXPECT_EQ(LayoutView::of(child)->constraints().size(), 2u);
    EXPECT_TRUE(LayoutView::of(&parent)->constraints().empty());
}

// Here andView is handed its related view directly, so the subject's missing superview does not
// matter, unlike with container.
TEST_F(LayoutConstraintMakerTest, AndNeedsNoSuperview) {
    QWidget loose;
    auto constraints =
        makeConstraints(&loose, [&](LayoutConstraintMaker& make) { make.andView(other).pin(D::top); });
    EXPECT_EQ(constraints.size(), 1u);
}

// The DeathTest suffix makes gtest run this suite ahead of the ordinary ones. Both calls need a
// superview to relate to, so fillContainer stops in the same way as container.
TEST(LayoutConstraintMakerDeathTest, ContainerWithoutSuperviewStopsTheProgram) {
    EXPECT_DEATH(
        {
            QWidget loose;
            makeConstraints(&loose, [](LayoutConstraintMaker& make) { make.container(); });
        },
        "Fatal error");
    EXPECT_DEATH(
        {
            QWidget loose;
            makeConstraints(&loose, [](LayoutConstraintMaker& make) { make.fillContainer(); });
        },
        "Fatal error");
}

} // namespace
