/*
 * Builds small widget trees with known layout faults and checks which issues the validator
 * reports, in which order and under which view paths. Most trees come from makeRoot() and
 * framed(), and summary() reduces the result to lines of kind and path that a table can hold. A
 * second group compares a snapshot of the tree and its solver from before and after, since
 * validating must leave a laid-out tree as it was. The minimum severity is a static setting that
 * filters the result, so the fixture sets it around each test.
 */
#include "toolkit/BricksLayoutValidator.h"
#include "toolkit/BricksValidation.h"
#include "toolkit/LayoutConstraintMakerWithRelation.h"
#include "toolkit/ViewConstraints.h"
#include "toolkit/ViewHierarchy.h"
#include "toolkit/Wall.h"

#include "platform/layout/ClipView.h"
#include "platform/layout/LayoutView.h"

#include <QLabel>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>

namespace validatortest {

// Stand-ins for the platform's private views, which the walk skips.
class _hiddenSystemView : public QWidget {
    Q_OBJECT
};

// Q_OBJECT gives the class its own name in Qt's meta-object system; without it the object would
// report itself there as a QWidget. It is also why the generated moc file is included at the end.
class NSScrollPocket : public QWidget {
    Q_OBJECT
};

} // namespace validatortest

namespace {

using Issue = BricksLayoutValidator::Issue;
using Kind = BricksLayoutValidator::IssueKind;
using Phase = BricksLayoutValidator::Phase;
using Severity = BricksLayoutValidator::Severity;

// A child placed by frame (the engine keeps it where it is put).
QWidget* framed(QWidget* parent, QRectF frame, QWidget* view = nullptr) {
    // A view passed in lets a row use a special class; otherwise a plain widget is made. Either
    // way the view is added to the parent, and callers keep the returned pointer without owning
    // it.
    if (!view)
        view = new QWidget();
    addSubview(parent, view);
    // The frame counts from the parent's top-left corner with y going down, unlike the frames that
    // issues report.
    LayoutView::of(view)->setFrame(frame);
    return view;
}

// A 200 × 100 root, kept at its frame and itself exempt from the geometry checks.
std::unique_ptr<QWidget> makeRoot(QWidget* root = nullptr) {
    // Takes ownership of a root passed in, so callers hand over a new widget and do not delete it.
    std::unique_ptr<QWidget> result(root ? root : new QWidget());
    LayoutView::of(result.get())->setTranslatesAutoresizingMaskIntoConstraints(true);
    LayoutView::of(result.get())->setFrame(QRectF(0, 0, 200, 100));
    // Exempting the root keeps its own geometry out of the results. The check for translating
    // views still applies to it, which is why some trees below expect an issue for the root
    // itself.
    BricksLayoutValidator::setExemptions(result.get(), {ValidationExemptions::all});
    return result;
}

// Keeps the order of the issues, so comparing summaries checks the order of the report as well as
// its contents.
std::vector<std::string> summary(const std::vector<Issue>& issues) {
    std::vector<std::string> lines;
    for (const Issue& issue : issues)
        lines.push_back(BricksLayoutValidator::rawValue(issue.kind) + " " + issue.viewPath);
    return lines;
}

// One tree with the phase to validate and the summary lines to expect. The tree is built by a
// function, so it comes into being when its row runs and is freed with it.
struct TreeRow {
    const char* name;
    std::function<std::unique_ptr<QWidget>()> build;
    Phase phase;
    std::vector<std::string> expected;
};

class ValidatorTest : public testing::Test {
protected:
    // At warning level both errors and warnings are returned. Tests that change the level rely on
    // TearDown() to put it back.
    void SetUp() override { BricksValidation::minimumSeverity = Severity::warning; }
    void TearDown() override { BricksValidation::minimumSeverity = Severity::warning; }
};

TEST_F(ValidatorTest, TreesGiveTheirIssuesWithViewPaths) {
    // A path is read from the root down: each step gives the class and the index of the child
    // taken next, so QWidget[1]/QWidget is the second child of a QWidget root.
    const std::vector<TreeRow> rows = {
        {"a well-placed child yields nothing",
         [] {
             auto root = makeRoot();
             framed(root.get(), {10, 10, 50, 20});
             return root;
         },
         Phase::both,
         {}},
        {"a private root hides everything below it",
         [] {
             // This root has no exemptions, and its child has zero size, which would be reported
             // if the walk went on below a private view.
             std::unique_ptr<QWidget> root(new validatortest::_hiddenSystemView());
             framed(root.get(), {0, 0, 0, 0});
             return root;
         },
         Phase::both,
         {}},
        {"a private subview hides its subtree only",
         [] {
             auto root = makeRoot();
             // The private view and its zero-size child are passed over, but it still counts as
             // child 0. The view at x 300, beyond the 200 wide root, is therefore reported with
             // index 1.
             auto* pocket = framed(root.get(), {0, 0, 10, 10}, new validatortest::NSScrollPocket());
             framed(pocket, {0, 0, 0, 0});
             framed(root.get(), {300, 0, 10, 10});
             return root;
         },
         Phase::postLayout,
         {"outside_bounds QWidget[1]/QWidget"}},
        {"the inner widgets of Qt's own controls are private too",
         [] {
             auto root = makeRoot();
             auto* viewport = framed(root.get(), {0, 0, 0, 0});
             // The viewport is a plain QWidget by class, so its object name is what marks it as
             // private.
             viewport->setObjectName("qt_scrollarea_viewport");
             framed(viewport, {0, 0, 0, 0});
             return root;
         },
         Phase::both,
         {}},
        {"a 0 x 0 view and a 0.5 x 10 view",
         [] {
             auto root = makeRoot();
             // A view without area is reported twice: for its size, and as outside its parent even
             // though the point (5, 5) lies inside. The second view is half a point wide, which is
             // small but not zero.
             framed(root.get(), {5, 5, 0, 0});
             framed(root.get(), {5, 5, 0.5, 10});
             return root;
         },
         Phase::postLayout,
         {"zero_size QWidget[0]/QWidget", "outside_bounds QWidget[0]/QWidget"}},
        {"a hidden zero view is skipped but its visible subview is examined",
         [] {
             auto root = makeRoot();
             // The tree is never shown, so isVisible() is false for every view in it; the explicit
             // hide() is what sets this one apart. Its child is still visited, one level further
             // down in the path.
             auto* hidden = framed(root.get(), {0, 0, 0, 0});
             hidden->hide();
             framed(hidden, {0, 0, 0, 0});
             return root;
         },
         Phase::postLayout,
         {"zero_size QWidget[0]/QWidget[0]/QWidget", "outside_bounds QWidget[0]/QWidget[0]/QWidget"}},
        {"alpha 0 is skipped, alpha 0.01 examined",
         [] {
             auto root = makeRoot();
             // Both views lack an extent in one direction, so alpha alone decides: fully
             // transparent is skipped, 0.01 is not. The skipped view keeps index 0.
             setAlphaValue(framed(root.get(), {0, 0, 0, 10}), 0);
             setAlphaValue(framed(root.get(), {0, 0, 10, 0}), 0.01);
             return root;
         },
         Phase::postLayout,
         {"zero_size QWidget[1]/QWidget", "outside_bounds QWidget[1]/QWidget"}},
        {"a zero clip view and the clip's children are spared",
         [] {
             auto root = makeRoot();
             auto* clip = framed(root.get(), {0, 0, 0, 0}, new ClipView());
             // Only the outside check is exempted by hand, so the absent zero_size issue comes
             // from the view being a clip view. Its child lies far outside, as scrolled content
             // may, and is not reported.
             BricksLayoutValidator::setExemptions(clip, {ValidationExemptions::outsideBounds});
             framed(clip, {500, 500, 10, 10});
             return root;
         },
         Phase::postLayout,
         {}},
        {"touching the parent's right edge counts as outside",
         [] {
             auto root = makeRoot();
             // At x 200 the view shares just an edge with the 200 wide root and counts as outside.
             // At 199 it overlaps by one point, which is enough, although 19 of its 20 points
             // stick out.
             framed(root.get(), {200, 10, 20, 20});
             framed(root.get(), {199, 10, 20, 20});
             return root;
         },
         Phase::postLayout,
         {"outside_bounds QWidget[0]/QWidget"}},
        {"identifiers join the path, except the root's",
         [] {
             auto root = makeRoot(new Wall());
             // The root's identifier does not show up in the paths. For other views it follows the
             // class in brackets, before the child index: QWidget[okButton][1] means the second
             // child of the view called okButton.
             setIdentifier(root.get(), "rootId");
             auto* x = framed(root.get(), {0, 0, 0, 0});
             setIdentifier(x, "x");
             auto* button = framed(root.get(), {10, 10, 10, 10});
             setIdentifier(button, "okButton");
             // Exactly as large as its parent, so it is not outside. It takes index 0, and the
             // zero-width view after it gets index 1.
             framed(button, {0, 0, 10, 10});
             framed(button, {0, 0, 0, 10});
             return root;
         },
         Phase::postLayout,
         {"zero_size Wall[0]/QWidget[x]", "outside_bounds Wall[0]/QWidget[x]",
          "zero_size Wall[1]/QWidget[okButton][1]/QWidget",
          "outside_bounds Wall[1]/QWidget[okButton][1]/QWidget"}},
        {"a translating view with its own active constraints",
         [] {
             auto root = makeRoot();
             auto* view = framed(root.get(), {0, 0, 10, 10});
             // framed() leaves the view translating its frame into constraints, and this adds a
             // width constraint of its own, which is the combination the check looks for.
             applyConstraints(view, [](LayoutConstraintMaker& make) { make.width(10); });
             return root;
         },
         Phase::postActivate,
         {"translates_misuse QWidget[0]/QWidget"}},
        {"exemption all leaves only the autoresizing check",
         [] {
             auto root = makeRoot();
             // The view has no size and lies outside the root, so both geometry checks would fire
             // without the exemption. What remains is the misuse caused by the width constraint.
             auto* view = framed(root.get(), {500, 0, 0, 0});
             applyConstraints(view, [](LayoutConstraintMaker& make) { make.width(0); });
             BricksLayoutValidator::setExemptions(view, {ValidationExemptions::all});
             return root;
         },
         Phase::both,
         {"translates_misuse QWidget[0]/QWidget"}},
        {"constrained views are fine; the translating root holding their constraints is reported",
         [] {
             auto root = makeRoot();
             auto* placed = new QWidget();
             LayoutView::of(placed)->setTranslatesAutoresizingMaskIntoConstraints(false);
             addView(root.get(), placed, [](LayoutConstraintMaker& make) {
                 make.container()
                     .pin(SmartLayoutDirectionsType::left, 5)
                     .pin(SmartLayoutDirectionsType::top, 5);
                 make.width(20).height(20);
             });
             // The label gets no width or height constraint. Its text gives it a size of its own,
             // so neither a missing size source nor an ambiguity is reported for it.
             auto* label = new QLabel("text");
             LayoutView::of(label)->setTranslatesAutoresizingMaskIntoConstraints(false);
             addView(root.get(), label, [](LayoutConstraintMaker& make) {
                 make.container()
                     .pin(SmartLayoutDirectionsType::left, 50)
                     .pin(SmartLayoutDirectionsType::top, 5);
             });
             // The pins are held by the root, which still translates its own frame, so the single
             // issue names the root. Its path is the bare class name, as no child step follows.
             return root;
         },
         Phase::both,
         {"translates_misuse QWidget"}},
    };
    for (const TreeRow& row : rows) {
        // Puts the row's name into the message of a failure inside the loop, where the line number
        // alone would not tell the rows apart.
        SCOPED_TRACE(row.name);
        auto root = row.build();
        EXPECT_EQ(summary(BricksLayoutValidator::validate(root.get(), row.phase)), row.expected);
    }
}

TEST_F(ValidatorTest, ZeroSizeHintsAndDetails) {
    auto root = makeRoot();
    auto* view = framed(root.get(), {5, 5, 0, 0});
    // A 0 x 0 view would also count as outside its parent; the exemption leaves the zero size as
    // the one issue to look at.
    BricksLayoutValidator::setExemptions(view, {ValidationExemptions::outsideBounds});
    auto issues = BricksLayoutValidator::validate(root.get(), Phase::postLayout);
    ASSERT_EQ(issues.size(), 1u);
    const Issue& issue = issues[0];
    EXPECT_EQ(issue.severity, Severity::error);
    EXPECT_EQ(issue.viewClass, "QWidget");
    EXPECT_FALSE(issue.viewIdentifier.has_value());
    // Missing height comes first with its advice, then missing width. A view lacking one extent
    // would leave the other group without cause, so this view lacks both to show the two together.
    EXPECT_EQ(issue.hints,
              (std::vector<std::string>{
                  "View has zero height",
                  "Ensure vertical constraint chain is complete (top + bottom, or explicit height)",
                  "If this is a container, child views need top AND bottom constraints",
                  "View has zero width",
                  "Ensure horizontal constraint chain is complete (left + right, or explicit width)",
                  "Check if view has intrinsic width or needs explicit width constraint",
              }));
    EXPECT_EQ(std::get<bool>(issue.details.at("zeroWidth")), true);
    EXPECT_EQ(std::get<bool>(issue.details.at("zeroHeight")), true);
    // The frame is reported in the superview's y-up coordinates.
    EXPECT_EQ(issue.frame, QRectF(5, 95, 0, 0));
}

TEST_F(ValidatorTest, OutsideBoundsNamesTheParentBounds) {
    auto root = makeRoot();
    // The view spans x from -30 to -10, so it ends to the left of the root's edge at 0 and no part
    // of it is inside.
    framed(root.get(), {-30, 10, 20, 20});
    auto issues = BricksLayoutValidator::validate(root.get(), Phase::postLayout);
    ASSERT_EQ(issues.size(), 1u);
    EXPECT_EQ(issues[0].severity, Severity::warning);
    EXPECT_EQ(std::get<std::string>(issues[0].details.at("parentBounds")), "{{0, 0}, {200, 100}}");
    EXPECT_EQ(issues[0].hints.back(), "Parent bounds: {{0, 0}, {200, 100}}");
}

TEST_F(ValidatorTest, AFreeViewHasNoSizeSourceInEitherAxis) {
    auto root = makeRoot();
    auto* free = new QWidget();
    LayoutView::of(free)->setTranslatesAutoresizingMaskIntoConstraints(false);
    addSubview(root.get(), free);
    // A view with no constraints at all could trip several checks at once. Exempting the other
    // three leaves the missing size source on its own.
    BricksLayoutValidator::setExemptions(free, {ValidationExemptions::zeroSize |
                                                ValidationExemptions::outsideBounds |
                                                ValidationExemptions::ambiguousLayout});
    auto issues = BricksLayoutValidator::validate(root.get(), Phase::postLayout);
    ASSERT_EQ(issues.size(), 1u);
    EXPECT_EQ(issues[0].kind, Kind::noSizeSource);
    EXPECT_EQ(std::get<std::vector<std::string>>(issues[0].details.at("missingAxes")),
              (std::vector<std::string>{"horizontal", "vertical"}));
    // A plain QWidget has no content size, so nothing can take the place of the missing
    // constraints in either direction.
    EXPECT_FALSE(std::get<bool>(issues[0].details.at("hasIntrinsicWidth")));
    EXPECT_FALSE(std::get<bool>(issues[0].details.at("hasIntrinsicHeight")));
    EXPECT_EQ(issues[0].hints[0], "View has no size source for: horizontal, vertical");
}

TEST_F(ValidatorTest, AmbiguityIsAnErrorNamingTheAxesWithoutConstraints) {
    auto root = makeRoot();
    // Slides between two inequalities in both axes: constrained in both, yet ambiguous.
    auto* sliding = new QWidget();
    LayoutView::of(sliding)->setTranslatesAutoresizingMaskIntoConstraints(false);
    addSubview(root.get(), sliding);
    auto* parent = root.get();
    // Left and top may each lie anywhere from 0 to 10, so every position in that square satisfies
    // the constraints. The size is fixed at 10 x 10 further down, which leaves the position as the
    // sole cause of the ambiguity.
    LayoutView::of(parent)->addConstraints({
        LayoutConstraint::create(sliding, LayoutAttribute::left, LayoutRelation::greaterThanOrEqual, parent,
                                 LayoutAttribute::left, 1, 0),
        LayoutConstraint::create(sliding, LayoutAttribute::left, LayoutRelation::lessThanOrEqual, parent,
                                 LayoutAttribute::left, 1, 10),
        LayoutConstraint::create(sliding, LayoutAttribute::top, LayoutRelation::greaterThanOrEqual, parent,
                                 LayoutAttribute::top, 1, 0),
        LayoutConstraint::create(sliding, LayoutAttribute::top, LayoutRelation::lessThanOrEqual, parent,
                                 LayoutAttribute::top, 1, 10),
    });
    applyConstraints(sliding, [](LayoutConstraintMaker& make) { make.width(10).height(10); });

    // The root translates its frame and holds constraints, yet there is one issue: the check for
    // that misuse belongs to the post-activation phase, which is not run here.
    auto issues = BricksLayoutValidator::validate(root.get(), Phase::postLayout);
    ASSERT_EQ(issues.size(), 1u);
    EXPECT_EQ(issues[0].kind, Kind::ambiguousLayout);
    EXPECT_EQ(issues[0].severity, Severity::error);
    // The list names axes that have no constraints, not axes that are ambiguous. This view has
    // constraints in both, so the list is empty and the second hint ends after its colon.
    EXPECT_TRUE(std::get<std::vector<std::string>>(issues[0].details.at("ambiguousAxes")).empty());
    EXPECT_EQ(issues[0].hints,
              (std::vector<std::string>{
                  "View has ambiguous layout - Auto Layout cannot determine unique position/size",
                  "Add constraints for: ",
                  "Check that translatesAutoresizingMaskIntoConstraints = false",
              }));
}

TEST_F(ValidatorTest, MinimumSeverityFiltersTheResult) {
    auto build = [] {
        auto root = makeRoot();
        framed(root.get(), {5, 5, 0, 0}); // zero size (error) and outside (warning)
        auto* view = framed(root.get(), {0, 0, 10, 10});
        applyConstraints(view, [](LayoutConstraintMaker& make) { make.width(10); }); // misuse (warning)
        return root;
    };
    // The level is read on each call, so the same tree gives one issue at error level and three at
    // info level, without being rebuilt.
    BricksValidation::minimumSeverity = Severity::error;
    auto root = build();
    EXPECT_EQ(summary(BricksLayoutValidator::validate(root.get(), Phase::both)),
              (std::vector<std::string>{"zero_size QWidget[0]/QWidget"}));
    BricksValidation::minimumSeverity = Severity::info;
    EXPECT_EQ(
        summary(BricksLayoutValidator::validate(root.get(), Phase::both)),
        (std::vector<std::string>{"translates_misuse QWidget[1]/QWidget", "zero_size QWidget[0]/QWidget",
                                  "outside_bounds QWidget[0]/QWidget"}));
}

TEST_F(ValidatorTest, OnlyTheLayoutPhasesForceLayout) {
    auto root = makeRoot();
    auto* child = new QWidget();
    LayoutView::of(child)->setTranslatesAutoresizingMaskIntoConstraints(false);
    addView(root.get(), child, [](LayoutConstraintMaker& make) { make.fillContainer(); });
    // Makes sure that a layout is pending; otherwise the checks after the two validations would
    // prove nothing.
    ASSERT_TRUE(LayoutView::of(root.get())->needsLayout());
    // This phase looks at constraints and leaves the pending layout alone. The next call needs
    // final frames, so it lays the tree out and the child fills the root with 200 x 100.
    BricksLayoutValidator::validate(root.get(), Phase::postActivate);
    EXPECT_TRUE(LayoutView::of(root.get())->needsLayout());
    BricksLayoutValidator::validate(root.get(), Phase::postLayout);
    EXPECT_FALSE(LayoutView::of(root.get())->needsLayout());
    EXPECT_EQ(LayoutView::of(child)->frame(), QRectF(0, 0, 200, 100));
}

// The validator reads the tree it checks: views placed by geometry alone keep having no layout data,
// with or without a window laid out by constraints above them, and are checked by their geometry.
TEST_F(ValidatorTest, ValidatingAttachesNothingToTheViewsItVisits) {
    auto laidOut = makeRoot();
    // This root gets its size from resize() and no LayoutView, so the same views are checked once
    // below a root with layout data and once below a root without.
    auto plainTree = std::make_unique<QWidget>();
    plainTree->resize(200, 100);
    BricksLayoutValidator::setExemptions(plainTree.get(), {ValidationExemptions::all});
    for (QWidget* root : {laidOut.get(), plainTree.get()}) {
        // The children are made with the plain Qt parent argument and setGeometry(), which attach
        // no layout data. Using framed() here would attach it and defeat the test.
        auto* empty = new QWidget(root);
        empty->setGeometry(10, 10, 0, 0);
        auto* label = new QLabel("text", root);
        label->setGeometry(10, 30, 50, 20);
        auto* inner = new QWidget(label);
        inner->setGeometry(5, 5, 10, 10);
        auto* away = new QWidget(root);
        away->setGeometry(300, 10, 20, 20);
        const std::vector<QWidget*> plain = {empty, label, inner, away};

        const auto issues = BricksLayoutValidator::validate(root, Phase::both);
        // The empty view gives two issues, and the one at x 300 lies beyond the root's 200. The
        // label, child 1, and the view inside it fit, so index 1 is missing from the list.
        EXPECT_EQ(summary(issues), (std::vector<std::string>{"zero_size QWidget[0]/QWidget",
                                                             "outside_bounds QWidget[0]/QWidget",
                                                             "outside_bounds QWidget[2]/QWidget"}));
        EXPECT_EQ(issues.back().frame, QRectF(300, 70, 20, 20)); // y up in the 100-high root
        // find() is used because it gives null for a view without layout data. LayoutView::of()
        // works on a brand-new widget in these tests, so it could not show that nothing was
        // attached.
        for (QWidget* view : plain)
            EXPECT_EQ(LayoutView::find(view), nullptr) << BricksLayoutValidator::typeName(view);
        // Validating again finds the same.
        EXPECT_EQ(summary(BricksLayoutValidator::validate(root, Phase::both)), summary(issues));
    }
    // The root was exempted and validated twice and still has no layout data, so storing
    // exemptions does not create any either.
    EXPECT_EQ(LayoutView::find(plainTree.get()), nullptr);
}

// What a validation could change in a laid-out tree: for every view, whether it has layout data,
// its geometry, frame, constraints and translation, whether its layout is pending; and what the
// window's solver holds.
std::string snapshotOf(QWidget* root) {
    std::string text;
    auto add = [&text](const QRectF& rect) { text += " " + BricksLayoutValidator::stringFromRect(rect); };
    std::vector<QWidget*> views = {root};
    // The list grows while it is walked, which gives the views level by level. An index is used
    // because appending may move the vector's storage and would break iterators into it.
    for (size_t i = 0; i < views.size(); ++i) {
        QWidget* view = views[i];
        text += BricksLayoutValidator::typeName(view);
        add(QRectF(view->geometry()));
        // Reading through find() keeps the snapshot from attaching layout data itself, which would
        // hide the very change it is meant to detect.
        if (const LayoutView* layout = LayoutView::find(view)) {
            add(layout->frame());
            text += " constraints " + std::to_string(layout->constraints().size());
            text += layout->translatesAutoresizingMaskIntoConstraints() ? " translated" : " placed";
            text += layout->needsLayout() ? " pending" : "";
        } else {
            text += " no layout data";
        }
        text += "\n";
        for (QWidget* child : subviews(view))
            views.push_back(child);
    }
    // The counts come from the solver as seen from the root. A constraint, row or variable added
    // by a validation and left behind would change this last line.
    if (const LayoutView* layout = LayoutView::find(root)) {
        const Solver::Statistics statistics = layout->solverStatistics();
        text += "solver " + std::to_string(statistics.constraints) + " constraints " +
                std::to_string(statistics.rows) + " rows " + std::to_string(statistics.cells) + " cells " +
                std::to_string(statistics.symbols) + " symbols " + std::to_string(statistics.variables) +
                " variables\n";
    }
    return text;
}

// Laid-out trees, fine, ambiguous and conflicting, with and without views that have no layout data:
// validating reports what is wrong and leaves each tree as it was (attaching nothing, adding nothing
// to the solver), so validating again reports the same.
TEST_F(ValidatorTest, ValidatingALaidOutTreeLeavesItAsItWas) {
    using A = LayoutAttribute;
    using R = LayoutRelation;
    // Adds a view that is placed by constraints alone: translation is off, so no frame competes
    // with the constraints that the rows add.
    auto placed = [](QWidget* parent, QWidget* view = nullptr) {
        if (!view)
            view = new QWidget();
        LayoutView::of(view)->setTranslatesAutoresizingMaskIntoConstraints(false);
        addSubview(parent, view);
        return view;
    };
    // Relates the same attribute of two views with factor 1, so a constant of 10 for left means 10
    // to the right of the other view's left edge.
    auto to = [](QWidget* view, A attribute, R relation, QWidget* other, double constant) {
        return LayoutConstraint::create(view, attribute, relation, other, attribute, 1, constant);
    };
    // Compares width or height with a constant; there is no second view.
    auto sized = [](QWidget* view, A attribute, R relation, double constant) {
        return LayoutConstraint::create(view, attribute, relation, constant);
    };
    const std::vector<TreeRow> rows = {
        {"views held by their constraints and their content",
         [&] {
             auto root = makeRoot();
             auto* box = placed(root.get());
             auto* label = placed(root.get(), new QLabel("text"));
             // The box sits at (10, 10) and is 40 wide, so the label starts at 10 + 40 + 8 = 58.
             // The label has no size constraints and relies on its text, and the only issue is the
             // translating root that holds the constraints.
             LayoutView::of(root.get())
                 ->addConstraints({to(box, A::left, R::equal, root.get(), 10),
                                   to(box, A::top, R::equal, root.get(), 10),
                                   sized(box, A::width, R::equal, 40), sized(box, A::height, R::equal, 20),
                                   LayoutConstraint::create(label, A::left, R::equal, box, A::right, 1, 8),
                                   to(label, A::top, R::equal, box, 0)});
             return root;
         },
         Phase::both,
         {"translates_misuse QWidget"}},
        {"a view sliding between two inequalities, another without a width",
         [&] {
             auto root = makeRoot();
             // Here the root takes part in the checks like any other view. With translation off it
             // needs the width and height constraints below to have a size, and in return it is
             // not reported for misuse.
             BricksLayoutValidator::clearExemptions(root.get());
             LayoutView::of(root.get())->setTranslatesAutoresizingMaskIntoConstraints(false);
             LayoutView::of(root.get())
                 ->addConstraints({sized(root.get(), A::width, R::equal, 200),
                                   sized(root.get(), A::height, R::equal, 100)});
             auto* sliding = placed(root.get());
             auto* open = placed(root.get());
             // The first view can slide between 0 and 10. The second must be at least 10 wide,
             // with no upper limit and no content size to settle it. One is open in position and
             // the other in size, and both are reported as ambiguous.
             LayoutView::of(root.get())
                 ->addConstraints(
                     {to(sliding, A::left, R::greaterThanOrEqual, root.get(), 0),
                      to(sliding, A::left, R::lessThanOrEqual, root.get(), 10),
                      to(sliding, A::top, R::equal, root.get(), 10), sized(sliding, A::width, R::equal, 10),
                      sized(sliding, A::height, R::equal, 10), to(open, A::left, R::equal, root.get(), 50),
                      to(open, A::top, R::equal, root.get(), 50),
                      sized(open, A::width, R::greaterThanOrEqual, 10),
                      sized(open, A::height, R::equal, 10)});
             return root;
         },
         Phase::both,
         {"ambiguous_layout QWidget[0]/QWidget", "ambiguous_layout QWidget[1]/QWidget"}},
        {"contradicting required constraints: the later one is left out",
         [&] {
             auto root = makeRoot();
             auto* thin = placed(root.get());
             auto* wide = placed(root.get());
             // The order in this list decides the outcome. The thin view's width of 0 comes before
             // 40 and wins, so it has no size and counts as outside. The wide view's left of 10
             // comes before 300 and wins, so it stays inside and gives no issue.
             LayoutView::of(root.get())
                 ->addConstraints(
                     {to(thin, A::left, R::equal, root.get(), 10), to(thin, A::top, R::equal, root.get(), 10),
                      sized(thin, A::height, R::equal, 10), sized(thin, A::width, R::equal, 0),
                      sized(thin, A::width, R::equal, 40), to(wide, A::left, R::equal, root.get(), 10),
                      to(wide, A::top, R::equal, root.get(), 30), sized(wide, A::height, R::equal, 10),
                      sized(wide, A::width, R::equal, 40), to(wide, A::left, R::equal, root.get(), 300)});
             return root;
         },
         Phase::both,
         {"translates_misuse QWidget", "zero_size QWidget[0]/QWidget", "outside_bounds QWidget[0]/QWidget"}},
        {"views without layout data inside views laid out by constraints",
         [&] {
             auto root = makeRoot();
             auto* panel = placed(root.get());
             // The panel fills the root by constraints, while the three views below it are placed
             // with setGeometry() alone and have no layout data.
             LayoutView::of(root.get())
                 ->addConstraints({to(panel, A::left, R::equal, root.get(), 0),
                                   to(panel, A::top, R::equal, root.get(), 0),
                                   to(panel, A::width, R::equal, root.get(), 0),
                                   to(panel, A::height, R::equal, root.get(), 0)});
             auto* label = new QLabel("text", panel);
             label->setGeometry(10, 10, 50, 20);
             auto* empty = new QWidget(panel);
             empty->setGeometry(10, 40, 0, 0);
             auto* away = new QWidget(label);
             // Outside is judged against the direct parent: x 300 lies beyond the label, which is
             // 50 wide. This view is below the panel's child 0, so the walk reports it before the
             // empty view, child 1.
             away->setGeometry(300, 0, 10, 10);
             return root;
         },
         Phase::both,
         {"translates_misuse QWidget", "outside_bounds QWidget[0]/QWidget[0]/QLabel[0]/QWidget",
          "zero_size QWidget[0]/QWidget[1]/QWidget", "outside_bounds QWidget[0]/QWidget[1]/QWidget"}},
    };
    for (const TreeRow& row : rows) {
        SCOPED_TRACE(row.name);
        auto root = row.build();
        // Validation with a layout phase lays out a pending tree itself. Doing it beforehand means
        // that any difference between the snapshots comes from the checks and not from that
        // layout.
        LayoutView::of(root.get())->layoutSubtreeIfNeeded();
        const std::string before = snapshotOf(root.get());
        EXPECT_EQ(summary(BricksLayoutValidator::validate(root.get(), row.phase)), row.expected);
        EXPECT_EQ(snapshotOf(root.get()), before);
        // The second run would give a different list if the first had left something behind that
        // the snapshot does not show.
        EXPECT_EQ(summary(BricksLayoutValidator::validate(root.get(), row.phase)), row.expected);
        EXPECT_EQ(snapshotOf(root.get()), before);
    }
}

// A column of views laid out by constraints, each below the one before, one of them left free to
// slide sideways: validating it reads each view's content a few times in all, not once for every
// view asked about, and finds that one view ambiguous.
TEST_F(ValidatorTest, AColumnIsReadOnceForAllItsViews) {
    auto root = makeRoot();
    // Sixty views of height 20 with a gap of 4 need 60 x 24 = 1440 points, so a height of 2000
    // keeps them inside and no outside_bounds issue joins the result.
    root->resize(200, 2000);
    LayoutView::of(root.get())->setFrame(QRectF(0, 0, 200, 2000));
    const int count = 60;
    int reads = 0;
    QWidget* previous = nullptr;
    using A = LayoutAttribute;
    using R = LayoutRelation;
    for (int i = 0; i < count; ++i) {
        auto* view = new QWidget();
        addSubview(root.get(), view);
        LayoutView* layout = LayoutView::of(view);
        layout->setTranslatesAutoresizingMaskIntoConstraints(false);
        // Gives the view a content size of 50 x 20 and counts how often it is asked for. The views
        // have no size constraints, so the layout depends on this answer.
        layout->intrinsicContentSizeProvider = [&reads] {
            ++reads;
            return QSizeF(50, 20);
        };
        // The first view hangs from the root's top edge, the others from the bottom edge of the
        // view before, with 4 points between them.
        QWidget* above = previous ? previous : root.get();
        LayoutView::of(root.get())
            ->addConstraints(
                {i == 30 ? LayoutConstraint::create(view, A::left, R::greaterThanOrEqual, root.get(), A::left,
                                                    1, 8)
                         : LayoutConstraint::create(view, A::left, R::equal, root.get(), A::left, 1, 8),
                 LayoutConstraint::create(view, A::top, R::equal, above, previous ? A::bottom : A::top, 1,
                                          4)});
        previous = view;
    }
    LayoutView::of(root.get())->layoutSubtreeIfNeeded();
    // The layout has read the sizes already; starting again from 0 counts the reads of the
    // validation alone.
    reads = 0;
    const auto issues = BricksLayoutValidator::validate(root.get(), Phase::postLayout);
    EXPECT_EQ(summary(issues), (std::vector<std::string>{"ambiguous_layout QWidget[30]/QWidget"}));
    // Allows three reads a view, 180 in all. Reading the whole column again for each view would
    // take 60 x 60 = 3600.
    EXPECT_LE(reads, 3 * count);
}

TEST(ValidationExemptionsTest, StoredOnTheViewAndClearable) {
    QWidget view;
    EXPECT_TRUE(BricksLayoutValidator::exemptions(&view).isEmpty());
    // A number under the property's name is not a stored set of exemptions, so it reads as none
    // instead of being taken for a combination of flags.
    view.setProperty("_ostrelValidationExemptions", 5); // not an exemption value: none
    EXPECT_TRUE(BricksLayoutValidator::exemptions(&view).isEmpty());
    // Flags are joined with a bitwise or. The new set replaces the number stored above, and asking
    // for a flag that was left out gives false.
    BricksLayoutValidator::setExemptions(
        &view, {ValidationExemptions::zeroSize | ValidationExemptions::noSizeSource});
    auto stored = BricksLayoutValidator::exemptions(&view);
    EXPECT_TRUE(stored.contains(ValidationExemptions::zeroSize));
    EXPECT_FALSE(stored.contains(ValidationExemptions::outsideBounds));
    // The value for all answers true for a single flag as well, so a check can ask for its own
    // flag without treating all as a special case.
    EXPECT_TRUE(
        ValidationExemptions{ValidationExemptions::all}.contains(ValidationExemptions::ambiguousLayout));
    BricksLayoutValidator::clearExemptions(&view);
    EXPECT_TRUE(BricksLayoutValidator::exemptions(&view).isEmpty());
}

} // namespace

#include "BricksLayoutValidatorTests.moc"
