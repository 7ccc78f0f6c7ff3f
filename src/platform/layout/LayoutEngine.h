#pragma once

#include "platform/layout/Constraint.h"
#include "platform/layout/Expression.h"
#include "platform/layout/LayoutConstraint.h"
#include "platform/layout/Solver.h"

#include <QSizeF>

#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <vector>

class AmbiguityCheck;
class ConstraintItem;
class LayoutView;

// The layout of one window: the views of the window's tree that have layout data, the solver that
// holds their constraints, and the frames it last applied. Owned by the window's LayoutView; the
// other views reach it through their window.
//
// A change of the tree (views added, removed, moved, translation switched) rebuilds the solver at
// the next layout; constraints added, removed or changed, moved translated views, new intrinsic
// sizes and a resized window update it incrementally.
//
// Priorities are strict: no amount of a constraint's violation is given up to satisfy constraints of
// lower priority. A view's intrinsic size enters as content-size constraints (width and height at
// most the intrinsic size at the view's hugging priority, at least it at its compression
// resistance), which keep the priority they were given (callers read it back) but yield to the
// explicit constraints of that same priority: a minimum width of 110 at 750 holds against a
// hugging of 750 that would keep the view at its content's 62, while that hugging still holds
// against any explicit constraint below 750 (see Strength::ofIntrinsicSize).
//
// Required constraints that contradict those added before them are left out (broken). When a
// required constraint leaves the solver while some are broken, the solver is rebuilt at the next
// layout, so that each broken one is tried again: the layout then depends on the constraints there
// are, not on the order in which they came and went.
//
// The engine's own constraints (a translated view's frame, a view's content size) are replaced
// whenever what they stand for changes; the solver reclaims what the replaced ones held, so a
// window stays the same size in memory however often its views move or their content changes.
class LayoutEngine {
public:
    explicit LayoutEngine(LayoutView* root);
    ~LayoutEngine();

    LayoutView* root() const { return root_; }

    void structureChanged();
    void setNeedsLayout();
    bool needsLayout() const;
    // Re-reads intrinsic sizes, brings the solver up to date, solves and applies the frames.
    void layoutIfNeeded();
    // Builds the solver when the tree changed, without applying frames.
    void ensureBuilt();
    bool isApplying() const { return applying_; }

    void rootResized();
    void constraintInstalled(LayoutConstraint* constraint);
    void constraintUninstalled(LayoutConstraint* constraint);
    void constraintChanged(LayoutConstraint* constraint);
    void frameChanged(LayoutView* view);
    void contentChanged(LayoutView* view);
    void viewDestroyed(LayoutView* view);
    void postedLayoutArrived();

    QSizeF fittingSize(const LayoutView* view);
    // Whether the item's width, height, or position in its reference view could move by more than
    // half a point without breaking any constraint more. Read from the solved tableau, shared by all
    // the questions until the next change (AmbiguityCheck): checking every view of a window costs
    // about one pass over its solver. Lays out first: always with readContent (which reads every
    // view's intrinsic size and baselines again, as they may change unannounced), else only when a
    // change is pending.
    bool hasAmbiguousLayout(const ConstraintItem* item, bool readContent = true);
    Solver::Statistics solverStatistics() const { return solver_->statistics(); }

    // The engine's event for a pending layout, posted to the window.
    static int layoutEventType();

private:
    struct Content {
        QSizeF intrinsic{-1, -1};
        float priorities[4] = {0, 0, 0, 0};
        bool operator==(const Content&) const = default;
    };
    struct Baselines {
        double first = 0;
        double last = 0;
        bool operator==(const Baselines&) const = default;
    };

    void schedule();
    void rebuild();
    void collect(LayoutView* view, std::vector<LayoutView*>& out) const;
    void addToSolver(LayoutConstraint* constraint);
    void removeFromSolver(LayoutConstraint* constraint);
    bool isValid(const LayoutConstraint* constraint,
                 const std::unordered_set<const LayoutView*>& views) const;
    Constraint toSolver(const LayoutConstraint* constraint) const;
    Expression expressionFor(const ConstraintItem* item, LayoutAttribute attribute) const;
    std::vector<LayoutConstraintPtr> makeAutoresizing(LayoutView* view) const;
    std::vector<LayoutConstraintPtr> makeContentSize(LayoutView* view, const Content& content) const;
    Content contentOf(LayoutView* view) const;
    Baselines baselinesOf(LayoutView* view) const;
    void refreshContent();
    void solveAndApply();
    void buildScratch(Solver& solver) const;
    double rootEditStrength() const;

    LayoutView* root_;
    std::unique_ptr<Solver> solver_;
    std::unique_ptr<AmbiguityCheck> ambiguity_;
    std::vector<LayoutView*> views_;
    std::unordered_set<const LayoutView*> viewSet_;
    std::unordered_map<const LayoutConstraint*, Constraint> inSolver_;
    // The required constraints left out as unsatisfiable.
    std::unordered_set<const LayoutConstraint*> brokenConstraints_;
    std::unordered_map<const LayoutView*, std::vector<LayoutConstraintPtr>> autoresizing_;
    std::unordered_map<const LayoutView*, std::vector<LayoutConstraintPtr>> contentSize_;
    std::unordered_map<const LayoutView*, Content> content_;
    std::unordered_map<const LayoutView*, Baselines> baselines_;
    std::vector<Constraint> rootPins_;
    QSizeF rootSize_;
    bool rebuild_ = true;
    bool dirty_ = true;
    bool applying_ = false;
    bool posted_ = false;
    bool inLayout_ = false;
};
