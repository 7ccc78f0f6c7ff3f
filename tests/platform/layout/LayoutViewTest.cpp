/*
 * Lays out small widget trees through constraints and compares the resulting geometry with exact
 * rectangles. Constraints built by the pin and size helpers are installed on a root widget, a pass
 * is run from that root, and positions are read back from the widgets themselves. Many tests then
 * alter a constant, a priority, the layout direction or the window's size and lay out again, to
 * check that the solver follows changes as well as first placements. Others query ambiguity,
 * conflicts or solver size, or leave out the explicit pass to check that a show, a paint or the
 * event loop triggers it.
 */
#include "platform/layout/LayoutView.h"
#include "platform/layout/LayoutConstraint.h"
#include "platform/layout/LayoutGuide.h"

#include <QApplication>
#include <QFont>
#include <QLabel>
#include <QPushButton>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>
#include <set>

namespace {

using A = LayoutAttribute;
using R = LayoutRelation;

// Called afresh at each use, so the tests rely on getting the same LayoutView for a widget every
// time: a flag set through one call has to be seen by the next.
LayoutView* L(QWidget* widget) {
    return LayoutView::of(widget);
}

// Relates a.aa to b.ba + constant with a multiplier of 1. Coordinates grow right and down, so an
// inset from a right or bottom edge takes a negative constant: right to right with -10 in a 400
// wide root puts the edge at 390.
LayoutConstraintPtr pin(QWidget* a, A aa, QWidget* b, A ba, double constant = 0, R relation = R::equal) {
    return LayoutConstraint::create(a, aa, relation, b, ba, 1.0, constant);
}

// Names no second item, so the attribute is compared with the constant alone.
LayoutConstraintPtr size(QWidget* a, A attribute, double constant, R relation = R::equal) {
    return LayoutConstraint::create(a, attribute, relation, constant);
}

// A window of 400 × 300 with one constrained child.
struct Window {
    // Declared before child, whose initialiser passes this widget as the parent; members are
    // initialised in declaration order.
    std::unique_ptr<QWidget> root = std::make_unique<QWidget>();
    // Owned by root through Qt's parent link, so it is deleted with it unless a test takes it out
    // first.
    QWidget* child = new QWidget(root.get());

    Window() {
        root->resize(400, 300);
        // From here only constraints place the child. The root keeps its translation on, so its
        // 400 × 300 enters the system as a given that the child can be related to.
        L(child)->setTranslatesAutoresizingMaskIntoConstraints(false);
    }
    LayoutView* view() { return L(child); }
    // Installs on the root because it is an ancestor of everything the tests relate; a constraint
    // can only live on a view whose subtree holds both its items.
    void install(const LayoutConstraintPtr& constraint) { L(root.get())->addConstraint(constraint); }
    void layout() { L(root.get())->layoutSubtreeIfNeeded(); }
};

TEST(LayoutViewTest, PlacesAViewByItsEdgesAndReportsYUpFrames) {
    Window w;
    w.install(pin(w.child, A::left, w.root.get(), A::left, 10));
    w.install(pin(w.child, A::top, w.root.get(), A::top, 20));
    w.install(size(w.child, A::width, 100));
    w.install(size(w.child, A::height, 50));
    w.layout();
    EXPECT_EQ(w.child->geometry(), QRect(10, 20, 100, 50));
    EXPECT_EQ(w.view()->frame(), QRectF(10, 20, 100, 50));
    // With y measured up from the bottom of the 300 high root, the child's lower edge is at 300 -
    // 20 - 50 = 230.
    EXPECT_EQ(w.view()->frameInYUp(), QRectF(10, 230, 100, 50));
    // In a flipped parent the y-up frame equals the ordinary one, so y goes back to 20 although
    // nothing has moved.
    L(w.root.get())->setFlipped(true);
    EXPECT_EQ(w.view()->frameInYUp(), QRectF(10, 20, 100, 50));
    EXPECT_FALSE(w.view()->hasAmbiguousLayout());
}

TEST(LayoutViewTest, AttributeTable) {
    // Each attribute of a child related to the root's, with the child 100 × 50.
    struct Case {
        A childAttribute;
        A rootAttribute;
        double constant;
        QRect expected;
    };
    // The root is 400 wide. A right edge at 400 - 10 = 390 puts a 100 wide child at x = 290; a
    // left edge at the root's centre gives 200; a right edge equal to the root's width of 400
    // gives 300, which shows that an edge may be related to a size.
    const Case cases[] = {
        {A::right, A::right, -10, QRect(290, 0, 100, 50)},
        {A::trailing, A::trailing, 0, QRect(300, 0, 100, 50)},
        {A::leading, A::leading, 5, QRect(5, 0, 100, 50)},
        {A::centerX, A::centerX, 0, QRect(150, 0, 100, 50)},
        {A::left, A::centerX, 0, QRect(200, 0, 100, 50)},
        {A::right, A::width, 0, QRect(300, 0, 100, 50)},
    };
    for (const auto& c : cases) {
        Window w;
        w.install(pin(w.child, c.childAttribute, w.root.get(), c.rootAttribute, c.constant));
        w.install(pin(w.child, A::top, w.root.get(), A::top));
        w.install(size(w.child, A::width, 100));
        w.install(size(w.child, A::height, 50));
        w.layout();
        EXPECT_EQ(w.child->geometry(), c.expected) << layoutAttributeName(c.childAttribute);
    }
    Window w;
    // The second window derives sizes from multipliers: the width is 0.5 × 400 = 200 and the
    // height 0.25 × 200 = 50. Centring that on 150 gives a top of 125, and the bottom of 175 meets
    // the inequality with room to spare.
    w.install(pin(w.child, A::centerY, w.root.get(), A::centerY));
    w.install(pin(w.child, A::bottom, w.root.get(), A::bottom, 0, R::lessThanOrEqual));
    w.install(pin(w.child, A::left, w.root.get(), A::left));
    w.install(LayoutConstraint::create(w.child, A::width, R::equal, w.root.get(), A::width, 0.5, 0));
    // Both items are the same view, so the height has to follow a width that is itself solved for.
    w.install(LayoutConstraint::create(w.child, A::height, R::equal, w.child, A::width, 0.25, 0));
    w.layout();
    EXPECT_EQ(w.child->geometry(), QRect(0, 125, 200, 50));
}

TEST(LayoutViewTest, LeadingAndTrailingFollowTheLayoutDirection) {
    Window w;
    w.root->setLayoutDirection(Qt::RightToLeft);
    // In right-to-left order leading means the right edge, and the constant keeps its sign: the
    // edge is at 400 - 10 = 390 and x at 290. Read left to right, the same constraint puts the
    // left edge at -10.
    w.install(pin(w.child, A::leading, w.root.get(), A::leading, -10));
    w.install(pin(w.child, A::top, w.root.get(), A::top));
    w.install(size(w.child, A::width, 100));
    w.install(size(w.child, A::height, 10));
    w.layout();
    EXPECT_EQ(w.child->geometry(), QRect(290, 0, 100, 10));
    // No constraint is touched between the two passes, so the change of direction alone has to
    // make the engine read leading anew.
    w.root->setLayoutDirection(Qt::LeftToRight);
    w.layout();
    EXPECT_EQ(w.child->geometry(), QRect(-10, 0, 100, 10));
}

TEST(LayoutViewTest, LowPriorityYieldsToHighAndInequalitiesBound) {
    Window w;
    auto low = size(w.child, A::width, 100);
    low->setPriority(LayoutPriorityDefaultLow);
    auto high = size(w.child, A::width, 200);
    high->setPriority(LayoutPriorityDefaultHigh);
    w.install(low);
    w.install(high);
    w.install(size(w.child, A::height, 10, R::greaterThanOrEqual));
    w.install(pin(w.child, A::bottom, w.root.get(), A::bottom, 0, R::lessThanOrEqual));
    auto tall = size(w.child, A::height, 1000);
    // At 500 this wish for 1000 is optional, while the bottom edge is required to stay within the
    // root. The solver comes as near to the wish as it can, which is 300.
    tall->setPriority(500);
    w.install(tall);
    w.install(pin(w.child, A::left, w.root.get(), A::left));
    w.install(pin(w.child, A::top, w.root.get(), A::top));
    w.layout();
    EXPECT_EQ(w.child->geometry(), QRect(0, 0, 200, 300));
    // Changing a constant re-solves.
    high->setConstant(250);
    // Now 120 fits inside the root and is above the minimum of 10, so the wish is met exactly.
    tall->setConstant(120);
    w.layout();
    EXPECT_EQ(w.child->geometry(), QRect(0, 0, 250, 120));
    // With the stronger width gone, the low-priority 100 that lost until now decides.
    high->setActive(false);
    w.layout();
    EXPECT_EQ(w.child->width(), 100);
}

TEST(LayoutViewTest, RequiredConflictIsLoggedAndBroken) {
    Window w;
    auto first = size(w.child, A::width, 100);
    auto second = size(w.child, A::width, 200);
    // The identifier gives the log something to name the constraint by, which is checked below.
    second->setIdentifier("too-wide");
    w.install(pin(w.child, A::left, w.root.get(), A::left));
    w.install(pin(w.child, A::top, w.root.get(), A::top));
    w.install(size(w.child, A::height, 10));
    w.install(first);
    // The capture covers both the install and the layout, so the test does not depend on which of
    // them reports the conflict.
    testing::internal::CaptureStderr();
    w.install(second);
    w.layout();
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("Unable to simultaneously satisfy constraints"), std::string::npos) << log;
    EXPECT_NE(log.find("too-wide"), std::string::npos) << log;
    EXPECT_TRUE(second->isBroken());
    EXPECT_FALSE(first->isBroken());
    // Broken and inactive are separate states: a broken constraint stays installed, which is what
    // lets it take effect later without being added again.
    EXPECT_TRUE(second->isActive());
    EXPECT_EQ(w.child->width(), 100);
    // Removing the one it conflicted with, and touching nothing else, lets it hold at the next
    // layout: the window is laid out as if it had never had the first one.
    first->setActive(false);
    w.layout();
    EXPECT_FALSE(second->isBroken());
    EXPECT_EQ(w.child->width(), 200);
    EXPECT_FALSE(w.view()->hasAmbiguousLayout());
}

TEST(LayoutViewTest, ABrokenConstraintHoldsOnceWhatItContradictedGoes) {
    // left = 10 and left = 20, both required: the second breaks; once the first goes, the view
    // stands at 20, unambiguously, with no other change needed.
    Window w;
    auto ten = pin(w.child, A::left, w.root.get(), A::left, 10);
    auto twenty = pin(w.child, A::left, w.root.get(), A::left, 20);
    w.install(pin(w.child, A::top, w.root.get(), A::top));
    w.install(size(w.child, A::width, 50));
    w.install(size(w.child, A::height, 10));
    w.install(ten);
    testing::internal::CaptureStderr();
    w.install(twenty);
    w.layout();
    // Ends the capture and drops the expected conflict message; the wording is checked by the
    // previous test.
    testing::internal::GetCapturedStderr();
    ASSERT_TRUE(twenty->isBroken());
    EXPECT_EQ(w.child->x(), 10);
    ten->setActive(false);
    w.layout();
    EXPECT_FALSE(twenty->isBroken());
    EXPECT_EQ(w.child->x(), 20);
    EXPECT_FALSE(w.view()->hasAmbiguousLayout());
}

TEST(LayoutViewTest, ALabelWhoseTextChangesWidthKeepsItsSolverOneSize) {
    // Each new intrinsic width replaces the label's content-size constraints: the old ones' share of
    // the solver goes with them.
    Window w;
    auto* label = new QLabel("short", w.root.get());
    L(label)->setTranslatesAutoresizingMaskIntoConstraints(false);
    w.install(pin(label, A::left, w.root.get(), A::left, 8));
    w.install(pin(label, A::top, w.root.get(), A::top, 8));
    w.install(pin(w.child, A::left, label, A::right, 8));
    w.install(pin(w.child, A::top, w.root.get(), A::top));
    w.install(size(w.child, A::width, 20));
    w.install(size(w.child, A::height, 20));
    auto change = [&](int i) {
        label->setText(i % 2 ? "a rather longer text" : "short");
        w.layout();
    };
    // Lets the solver go through both texts several times before it is measured, so that one-time
    // growth is not taken for a leak.
    for (int i = 0; i < 10; ++i)
        change(i);
    const Solver::Statistics settled = w.view()->solverStatistics();
    // The last change was i = 9, an odd number, so the label shows the longer text here. The next
    // loop ends on i = 2009, odd too, so the widths and the statistics are compared for the same
    // text.
    const int shortWidth = label->width();
    for (int i = 10; i < 2010; ++i)
        change(i);
    EXPECT_EQ(label->width(), shortWidth);
    const Solver::Statistics after = w.view()->solverStatistics();
    EXPECT_EQ(after.constraints, settled.constraints);
    EXPECT_EQ(after.rows, settled.rows);
    EXPECT_EQ(after.symbols, settled.symbols);
    EXPECT_EQ(after.symbolIds, settled.symbolIds);
    // Column entries may vary, so they get a bound instead of an exact match: 100 settled entries
    // would allow 1400. The bound does not depend on the number of changes, so growth with each of
    // the 2000 would break it.
    EXPECT_LE(after.columnEntries, 4 * settled.columnEntries + 1000);
}

TEST(LayoutViewTest, MissingEdgeMakesAViewAmbiguous) {
    Window w;
    w.install(pin(w.child, A::left, w.root.get(), A::left));
    w.install(size(w.child, A::width, 100));
    w.install(size(w.child, A::height, 20));
    w.layout();
    EXPECT_TRUE(w.view()->hasAmbiguousLayout());
    // Left and width act horizontally; vertically there is only the height, so nothing fixes y.
    EXPECT_EQ(w.view()->constraintsAffectingLayout(LayoutOrientation::horizontal).size(), 2u);
    EXPECT_EQ(w.view()->constraintsAffectingLayout(LayoutOrientation::vertical).size(), 1u);
    // An inequality alone leaves it free too.
    auto atLeast = pin(w.child, A::top, w.root.get(), A::top, 5, R::greaterThanOrEqual);
    w.install(atLeast);
    EXPECT_TRUE(w.view()->hasAmbiguousLayout());
    // A low-priority wish fixes it.
    auto wish = pin(w.child, A::top, w.root.get(), A::top, 5);
    wish->setPriority(1);
    w.install(wish);
    EXPECT_FALSE(w.view()->hasAmbiguousLayout());
    // No layout call follows the installation of the wish, so the ambiguity query itself has to
    // bring the geometry up to date.
    EXPECT_EQ(w.child->geometry(), QRect(0, 5, 100, 20));
    EXPECT_FALSE(L(w.root.get())->hasAmbiguousLayout());
}

TEST(LayoutViewTest, FittingSizeOfAContainerHoldingAFortyHighChild) {
    QWidget container;
    L(&container)->setTranslatesAutoresizingMaskIntoConstraints(false);
    auto* child = new QWidget(&container);
    L(child)->setTranslatesAutoresizingMaskIntoConstraints(false);
    L(&container)
        ->addConstraints(
            {pin(child, A::top, &container, A::top), pin(child, A::bottom, &container, A::bottom),
             pin(child, A::left, &container, A::left, 8), pin(child, A::right, &container, A::right, -8),
             size(child, A::height, 40), size(child, A::width, 30)});
    // The container has no size of its own, so the child's constraints define it: 8 + 30 + 8 = 46
    // wide and 40 high.
    EXPECT_EQ(L(&container)->fittingSize(), QSizeF(46, 40));
    // A label's fitting size is its intrinsic size.
    QLabel label("Hello");
    EXPECT_EQ(L(&label)->fittingSize(), QSizeF(label.sizeHint()));
}

TEST(LayoutViewTest, IntrinsicSizeWithHuggingAndCompression) {
    Window w;
    auto* button = new QPushButton("Take a break", w.root.get());
    L(button)->setTranslatesAutoresizingMaskIntoConstraints(false);
    const QSize hint = button->sizeHint();
    EXPECT_EQ(L(button)->intrinsicContentSize(), QSizeF(hint));
    w.install(pin(button, A::left, w.root.get(), A::left, 10));
    w.install(pin(button, A::top, w.root.get(), A::top, 10));
    // Pins the window's own child down completely, so that it plays no part in what the button
    // does.
    w.install(size(w.child, A::width, 1));
    w.install(size(w.child, A::height, 1));
    w.install(pin(w.child, A::left, w.root.get(), A::left));
    w.install(pin(w.child, A::top, w.root.get(), A::top));
    w.layout();
    EXPECT_EQ(button->geometry(), QRect(QPoint(10, 10), hint));
    // A 500 wish to be narrower loses to compression resistance (750)…
    auto narrow = size(button, A::width, 10);
    narrow->setPriority(500);
    w.install(narrow);
    w.layout();
    EXPECT_EQ(button->width(), hint.width());
    // …and wins once resistance is lowered below it.
    L(button)->setContentCompressionResistancePriority(400, LayoutOrientation::horizontal);
    w.layout();
    EXPECT_EQ(button->width(), 10);
    // A 500 wish to be wider beats hugging (250).
    narrow->setConstant(300);
    w.layout();
    EXPECT_EQ(button->width(), 300);
    // At 600 hugging now outranks the 500 wish for 300, so the button shrinks back to its hint.
    L(button)->setContentHuggingPriority(600, LayoutOrientation::horizontal);
    w.layout();
    EXPECT_EQ(button->width(), hint.width());
    // A custom view answers its own size.
    L(w.child)->intrinsicContentSizeProvider = [] { return QSizeF(-1, 33); };
    // The required 1 × 1 constraints from above still hold the child, so the check below is on the
    // size it reports and not on its geometry.
    w.install(size(w.child, A::width, 1, R::greaterThanOrEqual));
    // Replacing the provider is followed by an explicit invalidation, because the size it answers
    // is an input to constraints that may already be in the solver.
    L(w.child)->invalidateIntrinsicContentSize();
    w.layout();
    EXPECT_EQ(L(w.child)->intrinsicContentSize(), QSizeF(-1, 33));
}

// A view's hugging and compression resistance yield to an explicit constraint of their own priority
// and hold against every explicit constraint below it; they keep the priority they were given.
TEST(LayoutViewTest, IntrinsicSizeYieldsOnlyToExplicitConstraintsOfItsOwnPriority) {
    struct Case {
        LayoutPriority hugging;
        LayoutPriority compression;
        double wish; // width = wish, explicit
        LayoutPriority wishPriority;
        int width;
    };
    // The content is 60 wide, so hugging opposes a wish for 110 and compression resistance one for
    // 30. At 750 against 750 the wish wins and gives 110; at 749.99 it loses and the width stays
    // 60. Even a gap of a hundredth has to count, while a tie must go to the explicit constraint
    // without becoming ambiguous.
    const Case cases[] = {
        {750, 750, 110, 750, 110}, {750, 750, 110, 749, 60},    {750, 750, 110, 749.99f, 60},
        {750, 750, 30, 750, 30},   {750, 750, 30, 749.99f, 60}, {250, 750, 110, 250, 110},
        {251, 750, 110, 250, 60},  {250, 250, 30, 250, 30},     {250, 251, 30, 250, 60},
        {250, 1000, 30, 999, 60},  {999, 750, 110, 999, 110},   {1, 750, 110, 1, 110},
    };
    for (const auto& c : cases) {
        Window w;
        L(w.child)->intrinsicContentSizeProvider = [] { return QSizeF(60, 20); };
        L(w.child)->setContentHuggingPriority(c.hugging, LayoutOrientation::horizontal);
        L(w.child)->setContentCompressionResistancePriority(c.compression, LayoutOrientation::horizontal);
        w.install(pin(w.child, A::left, w.root.get(), A::left));
        w.install(pin(w.child, A::top, w.root.get(), A::top));
        auto wish = size(w.child, A::width, c.wish);
        wish->setPriority(c.wishPriority);
        w.install(wish);
        w.layout();
        EXPECT_EQ(w.child->width(), c.width) << "hugging " << c.hugging << " compression " << c.compression
                                             << " wish " << c.wish << " @" << c.wishPriority;
        EXPECT_EQ(L(w.child)->contentHuggingPriority(LayoutOrientation::horizontal), c.hugging);
        // The engine's content-size constraints keep the priorities they stand for.
        std::multiset<LayoutPriority> contentPriorities;
        for (const auto& constraint : w.view()->constraintsAffectingLayout(LayoutOrientation::horizontal)) {
            // The left edge and the wish affect this axis too; only the pair made from the
            // intrinsic width is of interest.
            if (constraint->kind() == LayoutConstraint::Kind::contentSize)
                contentPriorities.insert(constraint->priority());
        }
        // A multiset, because both priorities can be equal: for 750 and 750 a plain set would hold
        // one entry and hide a missing constraint.
        EXPECT_EQ(contentPriorities, (std::multiset<LayoutPriority>{c.hugging, c.compression}));
        EXPECT_FALSE(w.view()->hasAmbiguousLayout());
    }
}

TEST(LayoutViewTest, WindowResizeReSolves) {
    Window w;
    w.install(pin(w.child, A::left, w.root.get(), A::left, 10));
    w.install(pin(w.child, A::right, w.root.get(), A::right, -10));
    w.install(pin(w.child, A::top, w.root.get(), A::top));
    w.install(pin(w.child, A::bottom, w.root.get(), A::bottom));
    w.layout();
    EXPECT_EQ(w.child->geometry(), QRect(10, 0, 380, 300));
    // Only the root's size changes. The pinned edges give 200 - 10 - 10 = 180, and as the child
    // fills the height its y-up origin stays 0.
    w.root->resize(200, 100);
    w.layout();
    EXPECT_EQ(w.child->geometry(), QRect(10, 0, 180, 100));
    EXPECT_EQ(w.view()->frameInYUp(), QRectF(10, 0, 180, 100));
}

TEST(LayoutViewTest, RequiredSizeOfALaidOutRootResizesIt) {
    QWidget root;
    root.resize(10, 10);
    // With translation off, the root's 10 × 10 is no longer a given, so the constraints inside may
    // decide its size.
    L(&root)->setTranslatesAutoresizingMaskIntoConstraints(false);
    auto* child = new QWidget(&root);
    L(child)->setTranslatesAutoresizingMaskIntoConstraints(false);
    L(&root)->addConstraints({pin(child, A::top, &root, A::top, 4),
                              pin(child, A::bottom, &root, A::bottom, -4),
                              pin(child, A::left, &root, A::left), pin(child, A::right, &root, A::right),
                              size(child, A::width, 60), size(child, A::height, 40)});
    L(&root)->layoutSubtreeIfNeeded();
    // The width is the child's 60, and the height 4 + 40 + 4 = 48.
    EXPECT_EQ(root.size(), QSize(60, 48));
}

TEST(LayoutViewTest, RemovingAViewDropsTheConstraintsThatNameIt) {
    Window w;
    auto* other = new QWidget(w.root.get());
    L(other)->setTranslatesAutoresizingMaskIntoConstraints(false);
    auto between = pin(other, A::left, w.child, A::right, 8);
    auto own = size(w.child, A::width, 10);
    w.install(between);
    // Installed on the child itself and not on the root, so it belongs to the subtree that is
    // about to be removed.
    L(w.child)->addConstraint(own);
    EXPECT_EQ(L(w.root.get())->constraints().size(), 1u);
    // The root no longer contains both items of the constraint between them, so it has to be
    // dropped during this call; no layout runs before the checks.
    w.child->setParent(nullptr);
    EXPECT_FALSE(between->isActive());
    EXPECT_TRUE(L(w.root.get())->constraints().empty());
    // Constraints inside the removed subtree stay.
    EXPECT_TRUE(own->isActive());
    EXPECT_EQ(L(w.child)->constraints().size(), 1u);
    // Without a parent the child is no longer deleted by the root, so the test has to do it. The
    // window's child pointer must not be used after this.
    delete w.child;
    auto toDeleted = pin(other, A::width, other, A::height);
    w.install(toDeleted);
    delete other;
    EXPECT_FALSE(toDeleted->isActive());
    // The constraint outlives the view it names, since the test still holds it, so its item has to
    // read as null instead of dangling.
    EXPECT_EQ(toDeleted->firstItem(), nullptr);
    // A last pass has to run with both views gone.
    w.layout();
}

TEST(LayoutViewTest, InstallingOutsideTheSubtreeIsRefused) {
    Window w;
    auto* sibling = new QWidget(w.root.get());
    auto constraint = pin(w.child, A::left, sibling, A::left);
    testing::internal::CaptureStderr();
    // The sibling is not below the child, so the child cannot hold this constraint: it is refused
    // with a message and stays inactive, but can still be activated elsewhere.
    L(w.child)->addConstraint(constraint);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("outside the view's subtree"), std::string::npos);
    EXPECT_FALSE(constraint->isActive());
    // Activating finds the nearest common ancestor.
    constraint->setActive(true);
    EXPECT_EQ(constraint->installedOn(), L(w.root.get()));
    EXPECT_EQ(constraint->kind(), LayoutConstraint::Kind::regular);
}

TEST(LayoutViewTest, TranslatedViewsKeepTheirFrameAndFollowMoves) {
    Window w;
    auto* fixed = new QWidget(w.root.get());
    fixed->setGeometry(20, 30, 40, 50);
    // The fixed view keeps translation on, so its frame is an input: left is 20 + 40 + 5 = 65.
    w.install(pin(w.child, A::left, fixed, A::right, 5));
    w.install(pin(w.child, A::top, fixed, A::top));
    w.install(pin(w.child, A::width, fixed, A::width));
    w.install(pin(w.child, A::height, fixed, A::height));
    w.layout();
    EXPECT_EQ(fixed->geometry(), QRect(20, 30, 40, 50));
    EXPECT_EQ(w.child->geometry(), QRect(65, 30, 40, 50));
    EXPECT_FALSE(L(fixed)->hasAmbiguousLayout());
    // Two of the four are the left and width relations installed above. The other two stand for
    // the view's own frame and, as the next check shows, are not listed among its constraints.
    EXPECT_EQ(L(fixed)->constraintsAffectingLayout(LayoutOrientation::horizontal).size(), 4u);
    EXPECT_TRUE(L(fixed)->constraints().empty());
    // Moved through plain Qt and not through the layout view, which still has to notice it: the
    // child goes to 0 + 10 + 5 = 15.
    fixed->setGeometry(0, 0, 10, 10);
    w.layout();
    EXPECT_EQ(w.child->geometry(), QRect(15, 0, 10, 10));
    L(fixed)->setFrame(QRectF(100, 100, 20, 20));
    w.layout();
    EXPECT_EQ(w.child->geometry(), QRect(125, 100, 20, 20));
}

TEST(LayoutViewTest, BaselinesAlignTextOfDifferentSizes) {
    Window w;
    auto* big = new QLabel("Big", w.root.get());
    auto* small = new QLabel("small", w.root.get());
    QFont font = big->font();
    font.setPixelSize(30);
    big->setFont(font);
    font.setPixelSize(10);
    small->setFont(font);
    for (QWidget* label : {static_cast<QWidget*>(big), static_cast<QWidget*>(small)})
        L(label)->setTranslatesAutoresizingMaskIntoConstraints(false);
    w.install(pin(big, A::top, w.root.get(), A::top, 10));
    w.install(pin(big, A::left, w.root.get(), A::left));
    w.install(pin(small, A::left, big, A::right, 4));
    // The small label has no top constraint; its vertical position comes from this baseline alone.
    w.install(pin(small, A::firstBaseline, big, A::firstBaseline));
    w.install(pin(w.child, A::top, small, A::lastBaseline));
    w.install(pin(w.child, A::left, w.root.get(), A::left));
    w.install(size(w.child, A::width, 1));
    w.install(size(w.child, A::height, 1));
    w.layout();
    const double bigBaseline = big->y() + L(big)->firstBaselineOffsetFromTop();
    const double smallBaseline = small->y() + L(small)->firstBaselineOffsetFromTop();
    // Widget geometry is in whole pixels while the baseline offsets are floating-point numbers, so
    // each comparison allows a pixel for rounding.
    EXPECT_NEAR(bigBaseline, smallBaseline, 1.0);
    EXPECT_GT(L(big)->firstBaselineOffsetFromTop(), L(small)->firstBaselineOffsetFromTop());
    EXPECT_NEAR(w.child->y(), smallBaseline, 1.0);
}

TEST(LayoutViewTest, GuidesArePlacedLikeViews) {
    Window w;
    auto guide = LayoutGuide::create("gap");
    L(w.root.get())->addLayoutGuide(guide);
    EXPECT_EQ(guide->owningView(), L(w.root.get()));
    w.install(LayoutConstraint::create(guide, A::left, R::equal, w.root.get(), A::left, 1, 50));
    w.install(LayoutConstraint::create(guide, A::width, R::equal, w.root.get(), A::width, 0.25, 0));
    w.install(LayoutConstraint::create(guide, A::top, R::equal, w.root.get(), A::top, 1, 0));
    // A null second item with notAnAttribute makes the height a plain constant, which is what the
    // size helper does for widgets.
    w.install(LayoutConstraint::create(guide, A::height, R::equal, nullptr, A::notAnAttribute, 1, 10));
    w.install(LayoutConstraint::create(w.child, A::left, R::equal, guide, A::right, 1, 0));
    w.install(LayoutConstraint::create(w.child, A::top, R::equal, guide, A::bottom, 1, 0));
    w.install(size(w.child, A::width, 10));
    w.install(size(w.child, A::height, 10));
    w.layout();
    // The guide is 0.25 × 400 = 100 wide from x = 50. Measured up from the bottom its y is 300 - 0
    // - 10 = 290, and the child starts at its right and bottom edges, 150 and 10.
    EXPECT_EQ(guide->frame(), QRectF(50, 0, 100, 10));
    EXPECT_EQ(guide->frameInYUp(), QRectF(50, 290, 100, 10));
    EXPECT_FALSE(guide->hasAmbiguousLayout());
    EXPECT_EQ(w.child->geometry(), QRect(150, 10, 10, 10));
    L(w.root.get())->removeLayoutGuide(guide);
    // Six of the eight installed constraints name the guide and go with it; the child's width and
    // height remain.
    EXPECT_TRUE(L(w.root.get())->constraints().size() == 2u);
}

TEST(LayoutViewTest, ChangesMadeAfterALayoutPassAreLaidOutInTheSameCall) {
    Window w;
    w.install(pin(w.child, A::left, w.root.get(), A::left));
    w.install(pin(w.child, A::top, w.root.get(), A::top));
    w.install(pin(w.child, A::width, w.root.get(), A::width, -100));
    auto height = size(w.child, A::height, 10);
    w.install(height);
    // A view that wants to be half as high as it is wide, once it knows its width.
    w.view()->onLayout = [&] { height->setConstant(w.view()->frame().width() / 2); };
    // The first solution is 400 - 100 = 300 wide and 10 high. The hook then sets the height to
    // 150, which has to be solved within this same call. Run again, the hook asks for the same
    // 150, so the passes can come to rest.
    w.layout();
    EXPECT_EQ(w.child->geometry(), QRect(0, 0, 300, 150));
    w.root->resize(300, 300);
    w.layout();
    EXPECT_EQ(w.child->geometry(), QRect(0, 0, 200, 100));
    // The hook refers to the local height constraint, which is destroyed before the window, so it
    // is cleared while both still exist.
    w.view()->onLayout = nullptr;
}

TEST(LayoutViewTest, PendingLayoutRunsFromTheEventLoop) {
    Window w;
    w.install(pin(w.child, A::left, w.root.get(), A::left, 7));
    w.install(pin(w.child, A::top, w.root.get(), A::top, 7));
    w.install(size(w.child, A::width, 7));
    w.install(size(w.child, A::height, 7));
    // Installing marks the view as needing layout without placing it; the event loop below does
    // the work, with no explicit pass.
    EXPECT_TRUE(w.view()->needsLayout());
    QApplication::processEvents();
    EXPECT_FALSE(w.view()->needsLayout());
    EXPECT_EQ(w.child->geometry(), QRect(7, 7, 7, 7));
    // Painting lays out first.
    auto moved = pin(w.child, A::width, w.root.get(), A::width, -393);
    // 400 - 393 = 7 is the width the child already has, so this agrees with the required width.
    // The geometry would look the same either way, which is why the pending flag is checked
    // instead.
    w.install(moved);
    // Renders the widget into a pixmap without showing the window, which is enough to count as
    // painting.
    w.root->grab();
    EXPECT_FALSE(w.view()->needsLayout());
}

TEST(LayoutViewTest, AShownWindowLaysOutOnShowAndOnResize) {
    Window w;
    w.install(pin(w.child, A::left, w.root.get(), A::left, 10));
    w.install(pin(w.child, A::right, w.root.get(), A::right, -10));
    w.install(pin(w.child, A::top, w.root.get(), A::top, 10));
    w.install(pin(w.child, A::bottom, w.root.get(), A::bottom, -10));
    w.root->show();
    // Read directly after show, with no layout call and no event processing in between.
    EXPECT_EQ(w.child->geometry(), QRect(10, 10, 380, 280));
    // The window is visible, so the resize has to lay it out at once: 200 - 20 = 180 by 100 - 20 =
    // 80.
    w.root->resize(200, 100);
    EXPECT_EQ(w.child->geometry(), QRect(10, 10, 180, 80));
    // Anything still queued has to leave the layout settled and the geometry unchanged.
    QApplication::processEvents();
    EXPECT_FALSE(w.view()->needsLayout());
    EXPECT_EQ(w.child->geometry(), QRect(10, 10, 180, 80));
}

} // namespace
