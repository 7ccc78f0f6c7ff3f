/*
 * Checks layout recipes, which describe constraints between items named by tag, view or guide and
 * turn into real ones only against a container. createConstraints resolves the items and returns
 * inactive constraints, constraintsTarget names the view that should hold them, and
 * applyLayoutDirectives does both and installs. Directives can serve as the subject of other
 * directives, so the tests also check whose constraints come along and in what order. Tags resolve
 * through a shared manager, which must know a view before a recipe that uses its tag is resolved.
 */
#include "toolkit/ConstantValueLayoutDirective.h"
#include "toolkit/LayoutRecipeNamespace.h"
#include "toolkit/LayoutTagManager.h"
#include "toolkit/RelationshipLayoutDirective.h"
#include "toolkit/RelationshipWithContainer.h"
#include "toolkit/RelativeValueLayoutDirective.h"
#include "toolkit/SubjectFirstLayoutDirectiveList.h"
#include "toolkit/TaggedLayoutGuides.h"

#include "platform/layout/LayoutView.h"

#include <gtest/gtest.h>

namespace {

using A = LayoutAttribute;
using D = SmartLayoutDirectionsType;
using Tag = LayoutRecipeNamespace::Tag;
using View = LayoutRecipeNamespace::View;

// A view below `parent`, constraint driven, registered under `tag`.
QWidget* taggedChild(QWidget* parent, const LayoutTagPointer& tag) {
    // The parent owns the view. Turning the autoresizing translation off leaves its frame to the
    // constraints alone, and registration lets a Tag recipe find it.
    auto* view = new QWidget(parent);
    LayoutView::of(view)->setTranslatesAutoresizingMaskIntoConstraints(false);
    LayoutTagManager::shared().registerView(view, tag);
    return view;
}

// The member order matters: the container and the tags must exist before the two views, whose
// initialisers use them.
class LayoutDirectiveTest : public testing::Test {
protected:
    QWidget container;
    LayoutTagPointer header = std::make_shared<LayoutTag>("header");
    LayoutTagPointer title = std::make_shared<LayoutTag>("title");
    QWidget* headerView = taggedChild(&container, header);
    QWidget* titleView = taggedChild(&container, title);
};

// A relation made by a named method such as sameTop gets priority 750 unless told otherwise, so a
// required constraint can override it. The constant 8 means header.top = title.top + 8.
TEST_F(LayoutDirectiveTest, SameTopBetweenTwoTagsMakesOneNamedHighPriorityConstraint) {
    const RelationshipLayoutDirective relation = Tag(header).sameTop(Tag(title), 8);
    const auto constraints = relation.createConstraints(container);
    ASSERT_EQ(constraints.size(), 1u);
    const LayoutConstraint& c = *constraints[0];
    EXPECT_EQ(c.firstView(), headerView);
    EXPECT_EQ(c.firstAttribute(), A::top);
    EXPECT_EQ(c.secondView(), titleView);
    EXPECT_EQ(c.secondAttribute(), A::top);
    EXPECT_EQ(c.constant(), 8);
    EXPECT_EQ(c.priority(), 750);
    // The identifier is built from the subject's tag, the direction and the related tag in
    // brackets.
    EXPECT_EQ(c.identifier(), "header.top(title)");
    EXPECT_FALSE(c.isActive());
    EXPECT_EQ(&relation.constraintsTarget(container), &container);
    EXPECT_EQ(relation.asLayoutDirective().size(), 1u);
}

// A directive used as a subject stands for its own subject, so outer constrains the header view
// just as inner does. A composite relation also returns the constraints of its parts, ahead of its
// own.
TEST_F(LayoutDirectiveTest, CompositeRelationsGatherTheirPartsFirstButRelativeValuesDoNot) {
    const auto inner = Tag(header).below(Tag(title), 4);
    const auto outer = RelationshipLayoutDirective(inner, View(titleView), 0, D::left, D::left, 1000);
    const auto constraints = outer.createConstraints(container);
    ASSERT_EQ(constraints.size(), 2u);
    EXPECT_EQ(constraints[0]->firstAttribute(), A::top);
    EXPECT_EQ(constraints[0]->secondAttribute(), A::bottom);
    EXPECT_EQ(constraints[1]->firstView(), headerView);
    EXPECT_EQ(constraints[1]->firstAttribute(), A::left);
    EXPECT_EQ(constraints[1]->identifier(), "");
    EXPECT_EQ(constraints[1]->priority(), 1000);

    // Borrows only the subject of outer, the header view. The two constraints of outer are not
    // repeated, so outer has to be listed separately if they are wanted too. The priority defaults
    // to required here, not 750.
    const auto relative = RelativeValueLayoutDirective(outer, Tag(title), A::width, LayoutRelation::equal);
    const auto only = relative.createConstraints(container);
    ASSERT_EQ(only.size(), 1u);
    EXPECT_EQ(only[0]->firstView(), headerView);
    EXPECT_EQ(only[0]->secondView(), titleView);
    EXPECT_EQ(only[0]->firstAttribute(), A::width);
    EXPECT_TRUE(only[0]->isRequired());

    // A constant has no second item, so the relation reads header.height >= 40, at priority 250.
    const auto minimum =
        ConstantValueLayoutDirective(Tag(header), A::height, LayoutRelation::greaterThanOrEqual, 40, 250);
    const auto sized = minimum.createConstraints(container);
    ASSERT_EQ(sized.size(), 1u);
    EXPECT_EQ(sized[0]->relation(), LayoutRelation::greaterThanOrEqual);
    EXPECT_EQ(sized[0]->secondItem(), nullptr);
    EXPECT_EQ(sized[0]->constant(), 40);
    EXPECT_EQ(sized[0]->priority(), 250);

    // The negative constant lifts the title's bottom edge 5 above the container's. The container
    // has no tag, which leaves the brackets of the identifier empty.
    const auto withContainer = RelationshipWithContainer(Tag(title), -5, D::bottom, D::bottom, 750);
    const auto pinned = withContainer.createConstraints(container);
    ASSERT_EQ(pinned.size(), 1u);
    EXPECT_EQ(pinned[0]->secondView(), &container);
    EXPECT_EQ(pinned[0]->identifier(), "title.bottom()");

    // The list takes its subject from its first directive, the title, although the second one is
    // about the header. It returns the constraints of both, 1 + 1 = 2.
    const SubjectFirstLayoutDirectiveList list(LayoutDirectiveBuilder::build(withContainer, inner));
    EXPECT_EQ(list.createConstraints(container).size(), 2u);
    EXPECT_EQ(list.subjectItem(container).view(), titleView);
}

TEST_F(LayoutDirectiveTest, DirectionsMapToAttributesBaselineToFirstBaseline) {
    EXPECT_EQ(asNSLayoutConstraintAttribute(D::baseline), A::firstBaseline);
    EXPECT_EQ(asNSLayoutConstraintAttribute(D::firstBaseline), A::firstBaseline);
    EXPECT_EQ(asNSLayoutConstraintAttribute(D::lastBaseline), A::lastBaseline);
    EXPECT_EQ(asNSLayoutConstraintAttribute(D::centerY), A::centerY);
    // The direction below joins two edges and has no single attribute, so it is refused as one
    // side of a relation. The below method gives the same effect by pairing top with bottom.
    EXPECT_DEATH(Tag(header).related(Tag(title), 0, D::below, D::top).createConstraints(container),
                 "not supported");
}

// With a shared superview that superview is the target, whatever container is passed in. When the
// superviews differ, the container argument is used, and it has to be an ancestor of both items
// for the constraint to be valid.
TEST_F(LayoutDirectiveTest, ItemsInDifferentSuperviewsNameTheContainerAsTarget) {
    QWidget* nested = taggedChild(headerView, std::make_shared<LayoutTag>("nested"));
    EXPECT_EQ(&View(nested).sameTop(View(titleView)).constraintsTarget(container), &container);
    EXPECT_EQ(&View(headerView).sameTop(View(titleView)).constraintsTarget(*nested), &container);
    // A single item has no second superview to agree with, so its own superview is the target and
    // the argument is not used.
    EXPECT_EQ(&View(nested).constraintsTarget(container), headerView);
}

// A view is owned by its parent widget, and a guide by the view it was added to. Without an owner
// there is nowhere to install, so constraintTarget is fatal, while owningView just returns null.
TEST_F(LayoutDirectiveTest, OwningViewsOfViewsAndGuides) {
    QWidget lonely;
    EXPECT_EQ(LayoutItem(&lonely).owningView(), nullptr);
    EXPECT_DEATH(LayoutItem(&lonely).constraintTarget(),
                 "LayoutItem has no owning view for constraint installation");
    EXPECT_EQ(LayoutItem(headerView).owningView(), &container);
    auto guide = LayoutGuide::create("g");
    EXPECT_EQ(LayoutItem(guide).owningView(), nullptr);
    LayoutView::of(&container)->addLayoutGuide(guide);
    EXPECT_EQ(LayoutItem(guide).owningView(), &container);
    EXPECT_EQ(&LayoutItem(guide).constraintTarget(), &container);
}

// The order of lookup is a registered view first, then the container's stored guides, and a fatal
// error if neither is found.
TEST_F(LayoutDirectiveTest, TagRecipesFallBackToTheContainersTaggedGuides) {
    EXPECT_TRUE(TaggedLayoutGuides::of(&container).empty());
    auto gutter = std::make_shared<LayoutTag>("gutter");
    EXPECT_DEATH(Tag(gutter).subjectItem(container), "could not resolve item: LayoutTag\\(gutter\\)");

    auto guide = LayoutGuide::create("gutter");
    LayoutView::of(&container)->addLayoutGuide(guide);
    // The guide is stored under a separate LayoutTag of the same name, so guides are found by
    // equal tags and not by the identity of the tag object.
    TaggedLayoutGuides::store(&container, {{LayoutTag("gutter"), guide}});
    EXPECT_EQ(Tag(gutter).subjectItem(container).guide(), guide);
    // A view carrying the tag object wins over the guide.
    QWidget* tagged = taggedChild(&container, gutter);
    EXPECT_EQ(Tag(gutter).subjectItem(container).view(), tagged);

    EXPECT_EQ(LayoutRecipeNamespace::Guide(guide).subjectItem(container).guide(), guide);
    EXPECT_EQ(&LayoutRecipeNamespace::Guide(guide).constraintsTarget(container), &container);
    auto guideOnly = std::make_shared<LayoutTag>("guideOnly");
    // This tag resolves to a guide only. That is enough for a plain recipe, but a Block needs a
    // view to act as the container of its directives.
    TaggedLayoutGuides::store(&container, {{LayoutTag("guideOnly"), guide}});
    EXPECT_DEATH(LayoutRecipeNamespace::Block(Tag(guideOnly)).createConstraints(container),
                 "Block directive requires a view, not a layout guide: LayoutTag\\(guideOnly\\)");
}

// Solves a whole recipe. In the 200 by 120 window the panel gets 200 - 20 = 180 by 120 - 20 = 100.
// The bottom view starts at 5 + 20 + 8 = 33 and copies the top view's size.
TEST(LayoutRecipeGeometryTest, ABlockLaysOutItsDirectivesInsideTheResolvedView) {
    auto panel = std::make_shared<LayoutTag>("panel");
    auto top = std::make_shared<LayoutTag>("top");
    auto bottom = std::make_shared<LayoutTag>("bottom");
    QWidget window;
    window.resize(200, 120);
    QWidget* panelView = taggedChild(&window, panel);
    QWidget* topView = taggedChild(panelView, top);
    QWidget* bottomView = taggedChild(panelView, bottom);

    // Right and bottom insets are negative because the constant is added to the container's edge.
    // Inside the Block the container is the panel, so the 5s are measured from the panel's corner
    // and not from the window's.
    const LayoutDirectiveList recipe = LayoutDirectiveBuilder::build(
        RelationshipWithContainer(View(panelView), 10, D::left, D::left, 1000),
        RelationshipWithContainer(View(panelView), 10, D::top, D::top, 1000),
        RelationshipWithContainer(View(panelView), -10, D::right, D::right, 1000),
        RelationshipWithContainer(View(panelView), -10, D::bottom, D::bottom, 1000),
        LayoutRecipeNamespace::Block(
            Tag(panel), RelationshipWithContainer(Tag(top), 5, D::top, D::top, 1000),
            RelationshipWithContainer(Tag(top), 5, D::left, D::left, 1000),
            ConstantValueLayoutDirective(Tag(top), A::height, LayoutRelation::equal, 20, 1000),
            ConstantValueLayoutDirective(Tag(top), A::width, LayoutRelation::equal, 60, 1000),
            RelationshipLayoutDirective(Tag(bottom), Tag(top), 8, D::top, D::bottom, 1000),
            Tag(bottom).sameLeft(Tag(top)),
            RelativeValueLayoutDirective(Tag(bottom), Tag(top), A::width, LayoutRelation::equal),
            RelativeValueLayoutDirective(Tag(bottom), Tag(top), A::height, LayoutRelation::equal)));
    // Four constraints for the panel and eight from the Block make the twelve. The sameLeft one
    // has priority 750, but nothing competes with it, so the left edges still line up at 5.
    const auto installed = applyLayoutDirectives(window, recipe);
    EXPECT_EQ(installed.size(), 12u);
    // A block's target is its resolved view's owning view, like the recipes beside it.
    EXPECT_EQ(LayoutView::of(&window)->constraints().size(), 12u);
    LayoutView::of(&window)->layoutSubtreeIfNeeded();
    EXPECT_EQ(LayoutView::of(panelView)->frame(), QRectF(10, 10, 180, 100));
    EXPECT_EQ(LayoutView::of(topView)->frame(), QRectF(5, 5, 60, 20));
    EXPECT_EQ(LayoutView::of(bottomView)->frame(), QRectF(5, 33, 60, 20));
}

} // namespace
