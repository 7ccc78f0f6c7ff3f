/*
 * Checks which layout constraints the flow and chain directives create, and what they lead to when
 * solved. A flow places items one after another inside a container found by tag and pins the ends
 * to it; a chain ties the items only to each other. Most tests turn the constraints into short
 * strings and compare the whole list, so order, constants and priorities all count. Two tests run
 * the layout and read frames or widths instead. Creating constraints also sets the items' content
 * hugging, which is checked separately.
 */
#include "toolkit/HorizontalFlowChainDirective.h"
#include "toolkit/HorizontalFlowDirective.h"
#include "toolkit/LayoutRecipeNamespace.h"
#include "toolkit/LayoutTagManager.h"
#include "toolkit/TaggedLayoutGuides.h"
#include "toolkit/VerticalFlowChainDirective.h"
#include "toolkit/VerticalFlowDirective.h"

#include "platform/layout/LayoutView.h"

#include <QComboBox>
#include <QLabel>

#include <gtest/gtest.h>

#include <set>

#include <sstream>

namespace {

using Tag = LayoutRecipeNamespace::Tag;
using View = LayoutRecipeNamespace::View;

// "b.top=a.bottom+4@750" (second side left out for a constant).
std::string summary(const LayoutConstraintPtr& c) {
    auto name = [](ConstraintItem* item) {
        // A missing item prints as "?", and an item that has no view prints as "guide", so that
        // layout guides can appear in the expected lists.
        if (!item)
            return std::string("?");
        if (QWidget* view = item->view())
            return view->objectName().toStdString();
        return std::string("guide");
    };
    std::ostringstream out;
    // Any relation other than equal prints as ">=".
    out << name(c->firstItem()) << "." << layoutAttributeName(c->firstAttribute())
        << (c->relation() == LayoutRelation::equal ? "=" : ">=");
    if (c->secondItem())
        out << name(c->secondItem()) << "." << layoutAttributeName(c->secondAttribute()) << "+";
    // The sign of the constant follows the "+" already written, so an inset of 10 at the far edge
    // reads "+-10".
    out << c->constant() << "@" << c->priority();
    return out.str();
}

// Keeps the order of creation, so a directive that makes the same constraints in another order
// fails the comparisons.
std::vector<std::string> summaries(const std::vector<LayoutConstraintPtr>& constraints) {
    std::vector<std::string> result;
    for (const auto& c : constraints)
        result.push_back(summary(c));
    return result;
}

// The initializers depend on the declaration order: the panel needs the window and its tag, and
// the items need the panel as parent. Moving a or b above the panel would read an uninitialized
// pointer.
class FlowDirectiveTest : public testing::Test {
protected:
    QWidget* item(const char* name) {
        auto* view = new QWidget(panel);
        view->setObjectName(name);
        // Turned off so that the item's frame adds no constraints of its own beside those under
        // test.
        LayoutView::of(view)->setTranslatesAutoresizingMaskIntoConstraints(false);
        return view;
    }
    LayoutDirectiveList views(std::initializer_list<QWidget*> list) {
        LayoutDirectiveList result;
        // The list holds directives by pointer, so each temporary View is cloned to outlive the
        // loop step.
        for (QWidget* view : list)
            result.push_back(View(view).clone());
        return result;
    }

    QWidget window;
    LayoutTagPointer panelTag = std::make_shared<LayoutTag>("panel");
    QWidget* panel = [this] {
        auto* view = new QWidget(&window);
        view->setObjectName("C");
        LayoutView::of(view)->setTranslatesAutoresizingMaskIntoConstraints(false);
        // Lets Tag(panelTag) find this view when a directive resolves its container.
        LayoutTagManager::shared().registerView(view, panelTag);
        return view;
    }();
    QWidget* a = item("a");
    QWidget* b = item("b");
};

TEST_F(FlowDirectiveTest, VerticalFlowPinsEndsChainsItemsAndAlignsLeft) {
    const VerticalFlowDirective flow(
        Tag(panelTag), views({a, b}), {}, {{1, 30}}, 4, 10, HorizontalAlignment::left, 2, 3,
        VerticalPinning::lowPriorityOnBottomAnchor, RigidItemsPinning::normalPriorityOnBothAnchors);
    // The first item starts 10 below the container's top, the second 4 below the first. The low
    // priority asked for at the bottom gives 250 there, while the other pins stay at 750. Far
    // edges take negative constants, since the item ends inside the container. The side opposite
    // the alignment is tied for one item, b.right here and a.left in the next test.
    EXPECT_EQ(
        summaries(flow.createConstraints(window)),
        (std::vector<std::string>{"a.top=C.top+10@750", "b.top=a.bottom+4@750", "b.bottom=C.bottom+-10@250",
                                  "b.height>=30@750", "a.left=C.left+2@750", "b.left=C.left+2@750",
                                  "b.right=C.right+-3@750"}));
    EXPECT_EQ(LayoutView::of(a)->contentHuggingPriority(LayoutOrientation::vertical), 750);
    // The tag resolves to the panel, but the constraints are added to the view the directive is
    // applied to.
    EXPECT_EQ(flow.subjectItem(window).view(), panel);
    EXPECT_EQ(&flow.constraintsTarget(window), &window);
}

TEST_F(FlowDirectiveTest, AFlexibleItemKeepsBothEndsFirmAndHugsLoosely) {
    const VerticalFlowDirective flow(Tag(panelTag), views({a, b}), {1}, {}, 0, 0, HorizontalAlignment::right,
                                     0, 0, VerticalPinning::lowPriorityOnTopAnchor,
                                     RigidItemsPinning::lowPriorityOnLeftAnchor);
    // The low priority asked for at the top is not used: a flexible item can take up the slack, so
    // both ends hold at 750. The constant prints as "-0" because the zero inset is negated as a
    // floating-point number.
    EXPECT_EQ(summaries(flow.createConstraints(window)),
              (std::vector<std::string>{"a.top=C.top+0@750", "b.top=a.bottom+0@750",
                                        "b.bottom=C.bottom+-0@750", "a.right=C.right+-0@750",
                                        "b.right=C.right+-0@750", "a.left=C.left+0@250"}));
    EXPECT_EQ(LayoutView::of(a)->contentHuggingPriority(LayoutOrientation::vertical), 750);
    // The flexible item hugs its content at 250 and the rigid one at 750, so extra height goes to
    // b.
    EXPECT_EQ(LayoutView::of(b)->contentHuggingPriority(LayoutOrientation::vertical), 250);
}

TEST_F(FlowDirectiveTest, HorizontalFlowCenteredVerticallyPinsTheFirstFirmlyAndTheOthersWeakly) {
    const HorizontalFlowDirective flow(
        Tag(panelTag), views({a, b}), {}, {{0, 12}}, 6, 1, VerticalAlignment::centerY, 2, 3,
        RigidItemsPinning::lowPriorityOnRightAnchor, VerticalPinning::lowPriorityOnTopAnchor);
    // With centred items the first is held at top and bottom with 750 and the second with 250, and
    // the second's centre follows the first's. Heights may thus differ: b gives up its edges
    // before it leaves the centre line.
    EXPECT_EQ(summaries(flow.createConstraints(window)),
              (std::vector<std::string>{"a.left=C.left+1@750", "b.left=a.right+6@750",
                                        "b.right=C.right+-1@250", "a.width>=12@750", "a.top=C.top+2@750",
                                        "a.bottom=C.bottom+-3@750", "b.top=C.top+2@250",
                                        "b.bottom=C.bottom+-3@250", "b.centerY=a.centerY+0@750"}));
    EXPECT_EQ(LayoutView::of(b)->contentHuggingPriority(LayoutOrientation::horizontal), 750);
}

TEST_F(FlowDirectiveTest, ChainsTieItemsOnlyToEachOtherAndIgnoreTheirInsets) {
    auto guide = LayoutGuide::create("g");
    LayoutView::of(panel)->addLayoutGuide(guide);
    LayoutDirectiveList items = views({a, b});
    // A guide can stand among the views; it has no view of its own, so the summaries call it
    // "guide".
    items.push_back(LayoutRecipeNamespace::Guide(guide).clone());
    const VerticalFlowChainDirective plain(items, {}, {}, 5, HorizontalAlignment::centerX, 0, 0);
    const VerticalFlowChainDirective inset(items, {}, {}, 5, HorizontalAlignment::centerX, 7, 9);
    // Three items give two gaps and two alignments, both alignments to the first item. No line
    // mentions the panel, which is why insets of 7 and 9 change nothing.
    const std::vector<std::string> expected = {"b.top=a.bottom+5@750", "guide.top=b.bottom+5@750",
                                               "b.centerX=a.centerX+0@750", "guide.centerX=a.centerX+0@750"};
    EXPECT_EQ(summaries(plain.createConstraints(*panel)), expected);
    EXPECT_EQ(summaries(inset.createConstraints(*panel)), expected);
    // A chain has no container to name as its subject, so the first item stands in.
    EXPECT_EQ(plain.subjectItem(*panel).view(), a);

    const HorizontalFlowChainDirective row(views({a, b}), {0}, {}, 3, VerticalAlignment::baseline, 4, 4);
    EXPECT_EQ(summaries(row.createConstraints(*panel)),
              (std::vector<std::string>{"b.left=a.right+3@750", "b.firstBaseline=a.firstBaseline+0@750"}));
    EXPECT_EQ(LayoutView::of(a)->contentHuggingPriority(LayoutOrientation::horizontal), 250);
}

TEST_F(FlowDirectiveTest, AVerticalFlowLaysOutItsItemsInTheResolvedContainer) {
    window.resize(200, 100);
    using A = LayoutAttribute;
    // The panel no longer follows its frame, so its size and position must come from constraints
    // before anything inside it can be solved.
    LayoutView::of(&window)->addConstraints({
        LayoutConstraint::create(panel, A::width, LayoutRelation::equal, 120),
        LayoutConstraint::create(panel, A::height, LayoutRelation::equal, 90),
        LayoutConstraint::create(panel, A::left, LayoutRelation::equal, &window, A::left, 1, 0),
        LayoutConstraint::create(panel, A::top, LayoutRelation::equal, &window, A::top, 1, 0),
    });
    LayoutView::of(a)->addConstraint(LayoutConstraint::create(a, A::width, LayoutRelation::equal, 100));
    LayoutView::of(a)->addConstraint(
        LayoutConstraint::create(a, LayoutAttribute::height, LayoutRelation::equal, 20));
    const VerticalFlowDirective flow(
        Tag(panelTag), views({a, b}), {1}, {}, 5, 10, HorizontalAlignment::centerX, 10, 10,
        VerticalPinning::normalPriorityOnBothAnchors, RigidItemsPinning::normalPriorityOnBothAnchors);
    applyLayoutDirectives(window, flow.asLayoutDirective());
    // Frames are read right after, so the layout is run here and not left to a later event.
    LayoutView::of(&window)->layoutSubtreeIfNeeded();
    EXPECT_EQ(LayoutView::of(a)->frame(), QRectF(10, 10, 100, 20));
    // Item a spans 10 to 30, so b starts at 30 + 5 = 35 and ends at the bottom inset, 90 - 10 =
    // 80, which leaves it 45 high. Insets of 10 on both sides of 120 give the width of 100.
    EXPECT_EQ(LayoutView::of(b)->frame(), QRectF(10, 35, 100, 45));
}

// A row of a label and a combo box in a window of fixed width: the combo box's minimum width (750)
// holds against everything weaker, however much that has to give, also against a weaker
// constraint on a multiple of the combo box's width (the row at least `scale` times as wide as the
// combo box, @749), which a weighting of priorities lets win. A combo box that is not flexible hugs
// its content (about 62 wide) at 750 as well: its explicit minimum wins over that, and the label is
// squeezed below its own width (its compression resistance, 750, is intrinsic too) where the window
// is too narrow for both.
TEST_F(FlowDirectiveTest, AMinimumWidthHoldsAgainstWeakerConstraints) {
    struct Case {
        std::set<int> flexible;
        RigidItemsPinning pinning;
        int windowWidth;
        double scale;   // 0: no scaled constraint
        bool atMinimum; // the combo box hugs its content and nothing at 750 asks for more: exactly 110
    };
    // Where a scale is set, the weaker constraint would cap the combo box below its minimum: 400 /
    // 4 = 100, 400 / 8 = 50 and 200 / 4 = 50, all under 110. In the narrow windows the insets and
    // the gap take 8 + 8 + 8 = 24, so a width of 150 leaves the label 16, and a width of 100
    // leaves 76, too little even for the combo box alone.
    const Case cases[] = {
        {{}, RigidItemsPinning::lowPriorityOnRightAnchor, 400, 0, true},
        {{}, RigidItemsPinning::lowPriorityOnLeftAnchor, 400, 0, true},
        {{}, RigidItemsPinning::lowPriorityOnRightAnchor, 180, 0, true},
        {{0}, RigidItemsPinning::normalPriorityOnBothAnchors, 400, 0, false},
        {{1}, RigidItemsPinning::normalPriorityOnBothAnchors, 400, 0, false},
        {{}, RigidItemsPinning::normalPriorityOnBothAnchors, 200, 0, false},
        {{0}, RigidItemsPinning::normalPriorityOnBothAnchors, 180, 0, false},
        {{1}, RigidItemsPinning::normalPriorityOnBothAnchors, 200, 4, false},
        {{1}, RigidItemsPinning::lowPriorityOnRightAnchor, 400, 8, false},
        {{}, RigidItemsPinning::normalPriorityOnBothAnchors, 150, 0, true},
        {{}, RigidItemsPinning::normalPriorityOnBothAnchors, 170, 0, true},
        {{}, RigidItemsPinning::lowPriorityOnLeftAnchor, 150, 0, true},
        {{}, RigidItemsPinning::lowPriorityOnRightAnchor, 150, 0, true},
        {{}, RigidItemsPinning::lowPriorityOnRightAnchor, 100, 0, true},
        {{}, RigidItemsPinning::lowPriorityOnRightAnchor, 400, 4, true},
        {{}, RigidItemsPinning::normalPriorityOnBothAnchors, 400, 4, true},
    };
    for (const auto& c : cases) {
        // A new window for every case keeps the constraints of one from reaching the next; it
        // hides the fixture's window.
        QWidget window;
        window.resize(c.windowWidth, 60);
        auto* row = new QWidget(&window);
        auto* label = new QLabel("Name:", row);
        auto* combo = new QComboBox(row);
        combo->addItems({"one", "two"});
        // The casts give all three entries the same pointer type, without which the braced list
        // has no type to deduce.
        for (QWidget* view : {row, static_cast<QWidget*>(label), static_cast<QWidget*>(combo)})
            LayoutView::of(view)->setTranslatesAutoresizingMaskIntoConstraints(false);
        using A = LayoutAttribute;
        // Ties all four edges of the row to the window, so the row cannot grow to satisfy the
        // combo box.
        for (A edge : {A::left, A::top, A::right, A::bottom})
            LayoutView::of(&window)->addConstraint(
                LayoutConstraint::create(row, edge, LayoutRelation::equal, &window, edge, 1, 0));
        auto tag = std::make_shared<LayoutTag>("row");
        LayoutTagManager::shared().registerView(row, tag);
        LayoutDirectiveList items{View(label).clone(), View(combo).clone()};
        // Index 1 is the combo box, with a minimum width of 110; insets and spacing are 8.
        const HorizontalFlowDirective flow(Tag(tag), items, c.flexible, {{1, 110}}, 8, 8,
                                           VerticalAlignment::centerY, 8, 8, c.pinning,
                                           VerticalPinning::normalPriorityOnBothAnchors);
        applyLayoutDirectives(window, flow.asLayoutDirective());
        if (c.scale > 0) {
            auto scaled = LayoutConstraint::create(row, A::width, LayoutRelation::greaterThanOrEqual, combo,
                                                   A::width, c.scale, 0);
            // One below the minimum's 750, so the minimum has to win however large the scale makes
            // the violation.
            scaled->setPriority(749);
            LayoutView::of(&window)->addConstraint(scaled);
        }
        LayoutView::of(&window)->layoutSubtreeIfNeeded();
        EXPECT_GE(combo->width(), 110) << "flexible " << c.flexible.size() << " pinning " << int(c.pinning)
                                       << " window " << c.windowWidth << " scale " << c.scale;
        // In the other cases something may stretch the combo box further, so only the lower bound
        // is checked for them.
        if (c.atMinimum) {
            EXPECT_EQ(combo->width(), 110) << "window " << c.windowWidth << " scale " << c.scale;
        }
    }
}

TEST_F(FlowDirectiveTest, MisusesStop) {
    const VerticalFlowDirective empty(Tag(panelTag), {}, {}, {}, 0, 0, HorizontalAlignment::left, 0, 0,
                                      VerticalPinning::normalPriorityOnBothAnchors,
                                      RigidItemsPinning::normalPriorityOnBothAnchors);
    // Construction accepts an empty list; the stop comes when constraints are requested.
    EXPECT_DEATH(empty.createConstraints(window), "without items");
    // The chain has one item, at index 0, so a minimum for index 1 refers to nothing.
    const VerticalFlowChainDirective badIndex(views({a}), {}, {{1, 10}}, 0, HorizontalAlignment::left, 0, 0);
    EXPECT_DEATH(badIndex.createConstraints(window), "outside its items");
    auto guide = LayoutGuide::create("g");
    LayoutView::of(&window)->addLayoutGuide(guide);
    auto guideTag = std::make_shared<LayoutTag>("g");
    // Makes the tag name a layout guide, which a horizontal flow does not take as its container.
    TaggedLayoutGuides::store(&window, {{LayoutTag("g"), guide}});
    const HorizontalFlowDirective onGuide(Tag(guideTag), views({a}), {}, {}, 0, 0, VerticalAlignment::top, 0,
                                          0, RigidItemsPinning::normalPriorityOnBothAnchors,
                                          VerticalPinning::normalPriorityOnBothAnchors);
    // The expected text is a regular expression, so the parentheses are escaped to match
    // literally.
    EXPECT_DEATH(onGuide.createConstraints(window),
                 "horizontalFlow requires a view container: LayoutTag\\(g\\)");
}

} // namespace
