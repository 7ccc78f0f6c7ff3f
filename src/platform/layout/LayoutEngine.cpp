/*
 * Turns the constraints of a view tree into a linear system, solves it and writes the results back
 * as widget geometry. Changes to single constraints are applied to the live solver, while changes
 * to the tree only set rebuild_ and the solver is made anew at the next layout. Either way a
 * posted event leads to layoutIfNeeded, which builds, picks up changed content, solves and applies
 * in a few passes. All variables are in the root's coordinates. Ambiguity checks and fitting sizes
 * use the same translation of constraints but solvers of their own.
 */
#include "platform/layout/LayoutEngine.h"

#include "platform/core/Log.h"
#include "platform/layout/AmbiguityCheck.h"
#include "platform/layout/LayoutGuide.h"
#include "platform/layout/LayoutView.h"

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace {

// The expression is already the left side minus the right, so each relation compares it with zero.
Constraint relate(const Expression& expression, LayoutRelation relation, double strength) {
    switch (relation) {
    case LayoutRelation::lessThanOrEqual:
        return Constraint(expression, RelationalOperator::lessOrEqual, strength);
    case LayoutRelation::greaterThanOrEqual:
        return Constraint(expression, RelationalOperator::greaterOrEqual, strength);
    case LayoutRelation::equal:
        break;
    }
    return Constraint(expression, RelationalOperator::equal, strength);
}

// A view counts as inside its own subtree. The walk ends at the window, so views in another window
// are outside.
bool isInSubtreeOf(const LayoutView* host, const LayoutView* ancestor) {
    if (!host || !ancestor)
        return false;
    for (QWidget* w = host->widget(); w; w = w->isWindow() ? nullptr : w->parentWidget()) {
        if (w == ancestor->widget())
            return true;
    }
    return false;
}

} // namespace

LayoutEngine::LayoutEngine(LayoutView* root)
    : root_(root)
    , solver_(std::make_unique<Solver>()) {}

LayoutEngine::~LayoutEngine() = default;

bool LayoutEngine::needsLayout() const {
    // The size is compared directly because a resize may not have been reported by an event yet.
    return rebuild_ || dirty_ || QSizeF(root_->widget()->size()) != rootSize_;
}

int LayoutEngine::layoutEventType() {
    // Registered once and then reused, so posting and receiving code agree on the number.
    static const int type = QEvent::registerEventType();
    return type;
}

void LayoutEngine::schedule() {
    // One posted event serves any number of changes. During a layout nothing is posted, since
    // layoutIfNeeded schedules again at its end if work is left.
    if (posted_ || inLayout_)
        return;
    posted_ = true;
    QCoreApplication::postEvent(root_->widget(), new QEvent(QEvent::Type(layoutEventType())));
}

void LayoutEngine::postedLayoutArrived() {
    // Cleared before the layout, because schedule() refuses to post while it is set and the layout
    // may have to post a follow-up.
    posted_ = false;
    layoutIfNeeded();
}

// Only marks the solver as outdated. Until ensureBuilt runs, the constraint notifications leave
// the solver alone, since the rebuild reads everything afresh.
void LayoutEngine::structureChanged() {
    rebuild_ = true;
    ambiguity_.reset();
    schedule();
}

// Asks for a new solve with the constraints already in the solver; unlike structureChanged it does
// not discard them.
void LayoutEngine::setNeedsLayout() {
    dirty_ = true;
    ambiguity_.reset();
    schedule();
}

// Lists parents before their children. A child widget without a LayoutView ends the descent, so
// views further below it are not collected, and child windows are skipped as they are not laid out
// with this root.
void LayoutEngine::collect(LayoutView* view, std::vector<LayoutView*>& out) const {
    out.push_back(view);
    for (QObject* child : view->widget()->children()) {
        if (!child->isWidgetType())
            continue;
        auto* widget = static_cast<QWidget*>(child);
        if (widget->isWindow())
            continue;
        if (LayoutView* childView = LayoutView::find(widget))
            collect(childView, out);
    }
}

double LayoutEngine::rootEditStrength() const {
    // A window keeps its size unless a required constraint needs another; a root view that lays
    // itself out takes the size its constraints give and keeps its own only where they leave it open.
    return root_->translatesAutoresizingMaskIntoConstraints() ? Strength::fromPriority(999.9)
                                                              : Strength::fromPriority(1);
}

// Order matters here: the solver leaves out a required constraint that contradicts those already
// added, so the earlier one wins. Generated frame and content-size constraints go in first, then,
// view by view from the root down, the view's own constraints followed by its container's.
void LayoutEngine::rebuild() {
    rebuild_ = false;
    // A fresh solver has values for nothing yet, so a solve must follow.
    dirty_ = true;
    ambiguity_.reset();
    solver_ = std::make_unique<Solver>();
    inSolver_.clear();
    brokenConstraints_.clear();
    autoresizing_.clear();
    contentSize_.clear();
    content_.clear();
    baselines_.clear();

    views_.clear();
    collect(root_, views_);
    viewSet_ = std::unordered_set<const LayoutView*>(views_.begin(), views_.end());
    for (LayoutView* view : views_)
        view->lastEngineOwner_ = root_;

    // Pinning the root to 0, 0 makes every other variable a position in root coordinates. The pins
    // are kept because buildScratch adds the same ones.
    rootPins_ = {Expression(root_->leftVariable()) == Expression(0.0),
                 Expression(root_->topVariable()) == Expression(0.0)};
    for (const auto& pin : rootPins_)
        solver_->addConstraint(pin);
    rootSize_ = QSizeF(root_->widget()->size());
    const double strength = rootEditStrength();
    // Width and height are edit variables, so that rootResized can suggest a new size without
    // rebuilding. They have to be added before a value is suggested.
    solver_->addEditVariable(root_->widthVariable(), strength);
    solver_->addEditVariable(root_->heightVariable(), strength);
    solver_->suggestValue(root_->widthVariable(), rootSize_.width());
    solver_->suggestValue(root_->heightVariable(), rootSize_.height());

    // Filled for all views before any constraint is added, because expressionFor reads baselines
    // of both items and the second may come later in the list.
    for (LayoutView* view : views_)
        baselines_[view] = baselinesOf(view);
    for (LayoutView* view : views_) {
        // The root is never held by generated frame constraints, whatever its setting: its size
        // comes from the edit variables, and it gets content-size constraints like a
        // translates-off view.
        if (view != root_ && view->translatesAutoresizingMaskIntoConstraints()) {
            auto& generated = autoresizing_[view] = makeAutoresizing(view);
            for (const auto& constraint : generated)
                addToSolver(constraint.get());
        } else {
            const Content content = content_[view] = contentOf(view);
            auto& generated = contentSize_[view] = makeContentSize(view, content);
            for (const auto& constraint : generated)
                addToSolver(constraint.get());
        }
    }
    for (LayoutView* view : views_) {
        for (const auto& constraint : view->constraints())
            addToSolver(constraint.get());
        for (const auto& constraint : view->containerConstraints())
            addToSolver(constraint.get());
    }
}

void LayoutEngine::ensureBuilt() {
    if (rebuild_)
        rebuild();
}

// Tells whether a constraint can take part for the given set of views. Those that cannot are
// skipped without being marked broken, so they can join once a rebuild finds their items in the
// tree.
bool LayoutEngine::isValid(const LayoutConstraint* constraint,
                           const std::unordered_set<const LayoutView*>& views) const {
    const ConstraintItem* first = constraint->firstItem();
    if (!first || constraint->firstAttribute() == LayoutAttribute::notAnAttribute)
        return false;
    const LayoutView* installer = constraint->installedOn();
    for (const ConstraintItem* item : {first, static_cast<const ConstraintItem*>(constraint->secondItem())}) {
        if (!item)
            continue;
        const LayoutView* host = item->hostView();
        if (!host || !views.count(host))
            return false;
        // Only regular constraints must stay inside the installing view's subtree. Generated ones
        // could not pass: makeAutoresizing installs them on the view itself while they name its
        // superview.
        if (constraint->kind() == LayoutConstraint::Kind::regular && installer &&
            !isInSubtreeOf(host, installer))
            return false;
    }
    return true;
}

// Expresses each attribute through the four variables left, top, width and height. With top 20 and
// height 30, for instance, bottom is 50 and centerY is 35.
Expression LayoutEngine::expressionFor(const ConstraintItem* item, LayoutAttribute attribute) const {
    const Variable& left = item->leftVariable();
    const Variable& top = item->topVariable();
    const Variable& width = item->widthVariable();
    const Variable& height = item->heightVariable();
    // Leading and trailing follow the host widget's direction: in a right-to-left widget leading
    // is the right edge, left plus width.
    bool rightToLeft = false;
    if (const LayoutView* host = item->hostView())
        rightToLeft = host->widget()->layoutDirection() == Qt::RightToLeft;
    switch (attribute) {
    case LayoutAttribute::notAnAttribute:
        return Expression(0.0);
    case LayoutAttribute::leading:
        return rightToLeft ? Expression(left) + Expression(width) : Expression(left);
    case LayoutAttribute::trailing:
        return rightToLeft ? Expression(left) : Expression(left) + Expression(width);
    case LayoutAttribute::left:
        return Expression(left);
    case LayoutAttribute::right:
        return Expression(left) + Expression(width);
    case LayoutAttribute::top:
        return Expression(top);
    case LayoutAttribute::bottom:
        return Expression(top) + Expression(height);
    case LayoutAttribute::width:
        return Expression(width);
    case LayoutAttribute::height:
        return Expression(height);
    case LayoutAttribute::centerX:
        return Expression(left) + Expression(Term(width, 0.5));
    case LayoutAttribute::centerY:
        return Expression(top) + Expression(Term(height, 0.5));
    case LayoutAttribute::firstBaseline:
    case LayoutAttribute::lastBaseline: {
        Baselines baselines;
        if (const LayoutView* view = dynamic_cast<const LayoutView*>(item)) {
            // Uses the baselines the live solver was built with, so a scratch solver gets the same
            // constants. A view that was not in the last build is asked directly.
            auto it = baselines_.find(view);
            baselines = it != baselines_.end() ? it->second : baselinesOf(const_cast<LayoutView*>(view));
        }
        if (attribute == LayoutAttribute::firstBaseline)
            return Expression(top) + baselines.first;
        // The last baseline is measured up from the bottom: top 10, height 30 and an offset of 6
        // put it at 34.
        return Expression(top) + Expression(height) - baselines.last;
    }
    }
    return Expression(0.0);
}

// Moves everything to the left side. "a.left == b.left * 2 + 8" becomes a.left - 2 * b.left - 8 ==
// 0. The live, scratch and fitting-size solvers all get their constraints through here, so a
// change applies to all three.
Constraint LayoutEngine::toSolver(const LayoutConstraint* constraint) const {
    Expression expression = expressionFor(constraint->firstItem(), constraint->firstAttribute());
    if (constraint->secondItem())
        expression -=
            expressionFor(constraint->secondItem(), constraint->secondAttribute()) * constraint->multiplier();
    expression -= Expression(constraint->constant());
    const double priority = constraint->priority();
    const double strength = constraint->kind() == LayoutConstraint::Kind::contentSize
                                ? Strength::ofIntrinsicSize(priority)
                                : Strength::fromPriority(priority);
    return relate(expression, constraint->relation(), strength);
}

void LayoutEngine::addToSolver(LayoutConstraint* constraint) {
    // Adding a constraint twice has no effect, so callers need not check first.
    if (inSolver_.count(constraint) || !isValid(constraint, viewSet_))
        return;
    Constraint solverConstraint = toSolver(constraint);
    const Solver::Result result = solver_->addConstraint(solverConstraint);
    if (result == Solver::Result::unsatisfiable) {
        // Logged once when it breaks, not again each time a rebuild finds it still broken.
        if (!constraint->broken_)
            logMessage("Unable to simultaneously satisfy constraints; breaking " + constraint->description());
        constraint->broken_ = true;
        // Remembered so that removing another required constraint can trigger a new attempt.
        brokenConstraints_.insert(constraint);
        return;
    }
    constraint->broken_ = false;
    brokenConstraints_.erase(constraint);
    // The translated constraint is stored because removal has to hand this object back to the
    // solver; by then the constant or priority may have changed.
    inSolver_.emplace(constraint, std::move(solverConstraint));
}

void LayoutEngine::removeFromSolver(LayoutConstraint* constraint) {
    brokenConstraints_.erase(constraint);
    auto it = inSolver_.find(constraint);
    if (it == inSolver_.end())
        return;
    // Read before the entry is erased, as the iterator is invalid afterwards.
    const bool required = it->second.isRequired();
    solver_->removeConstraint(it->second);
    inSolver_.erase(it);
    // What it contradicted may hold now: the broken constraints are tried again, in the order a
    // fresh build adds them.
    if (required && !brokenConstraints_.empty())
        structureChanged();
}

void LayoutEngine::constraintInstalled(LayoutConstraint* constraint) {
    // With a rebuild pending the solver is about to be replaced, and the rebuild collects
    // installed constraints from the views.
    if (!rebuild_)
        addToSolver(constraint);
    setNeedsLayout();
}

void LayoutEngine::constraintUninstalled(LayoutConstraint* constraint) {
    // Resets the flag, so a conflict is logged again if the constraint is reinstalled and still
    // contradicts others.
    constraint->broken_ = false;
    brokenConstraints_.erase(constraint);
    if (!rebuild_)
        removeFromSolver(constraint);
    setNeedsLayout();
}

void LayoutEngine::constraintChanged(LayoutConstraint* constraint) {
    if (!rebuild_) {
        // Changes go in by removal and re-adding. A broken constraint is not in the solver, so
        // this simply tries it again; its broken_ flag stays set meanwhile, which prevents a
        // second log entry if it still conflicts.
        removeFromSolver(constraint);
        addToSolver(constraint);
    }
    setNeedsLayout();
}

// Fixes a view to its current frame with four required equalities. Left and top are relative to
// the superview's same edge: a view at x 10 in a superview at 100 gets left 110 in root
// coordinates.
std::vector<LayoutConstraintPtr> LayoutEngine::makeAutoresizing(LayoutView* view) const {
    const QRectF frame = view->frame();
    LayoutView* superview = view->superview();
    using Kind = LayoutConstraint::Kind;
    auto make = [&](LayoutAttribute attribute, ConstraintItem* second, double constant) {
        auto constraint = LayoutConstraint::make(
            Kind::autoresizingMask, view, attribute, LayoutRelation::equal, second,
            second ? attribute : LayoutAttribute::notAnAttribute, 1.0, constant, LayoutPriorityRequired);
        // Set directly and not through addConstraint, so the engine gets no notification; the
        // caller adds the constraint to a solver itself.
        constraint->installedOn_ = view;
        return constraint;
    };
    return {make(LayoutAttribute::left, superview, frame.x()),
            make(LayoutAttribute::top, superview, frame.y()),
            make(LayoutAttribute::width, nullptr, frame.width()),
            make(LayoutAttribute::height, nullptr, frame.height())};
}

LayoutEngine::Content LayoutEngine::contentOf(LayoutView* view) const {
    Content content;
    content.intrinsic = view->intrinsicContentSize();
    // Index 0 and 1 hold hugging, 2 and 3 compression resistance, horizontal before vertical in
    // each pair. makeContentSize relies on this order.
    content.priorities[0] = view->contentHuggingPriority(LayoutOrientation::horizontal);
    content.priorities[1] = view->contentHuggingPriority(LayoutOrientation::vertical);
    content.priorities[2] = view->contentCompressionResistancePriority(LayoutOrientation::horizontal);
    content.priorities[3] = view->contentCompressionResistancePriority(LayoutOrientation::vertical);
    return content;
}

LayoutEngine::Baselines LayoutEngine::baselinesOf(LayoutView* view) const {
    return Baselines{view->firstBaselineOffsetFromTop(), view->lastBaselineOffsetFromBottom()};
}

// Hugging becomes an upper bound and compression resistance a lower one. An intrinsic width of 80
// with priorities 250 and 750 gives width <= 80 at 250 and width >= 80 at 750, so the view
// stretches more readily than it shrinks. A negative width or height means no intrinsic size on
// that axis and adds nothing.
std::vector<LayoutConstraintPtr> LayoutEngine::makeContentSize(LayoutView* view,
                                                               const Content& content) const {
    std::vector<LayoutConstraintPtr> result;
    using Kind = LayoutConstraint::Kind;
    auto add = [&](LayoutAttribute attribute, LayoutRelation relation, double value,
                   LayoutPriority priority) {
        auto constraint = LayoutConstraint::make(Kind::contentSize, view, attribute, relation, nullptr,
                                                 LayoutAttribute::notAnAttribute, 1.0, value, priority);
        constraint->installedOn_ = view;
        result.push_back(std::move(constraint));
    };
    if (content.intrinsic.width() >= 0) {
        add(LayoutAttribute::width, LayoutRelation::lessThanOrEqual, content.intrinsic.width(),
            content.priorities[0]);
        add(LayoutAttribute::width, LayoutRelation::greaterThanOrEqual, content.intrinsic.width(),
            content.priorities[2]);
    }
    if (content.intrinsic.height() >= 0) {
        add(LayoutAttribute::height, LayoutRelation::lessThanOrEqual, content.intrinsic.height(),
            content.priorities[1]);
        add(LayoutAttribute::height, LayoutRelation::greaterThanOrEqual, content.intrinsic.height(),
            content.priorities[3]);
    }
    return result;
}

void LayoutEngine::contentChanged(LayoutView* view) {
    // These views have no content-size constraints in the live solver to replace, or will get new
    // ones from the rebuild.
    if (rebuild_ || !viewSet_.count(view) ||
        (view != root_ && view->translatesAutoresizingMaskIntoConstraints())) {
        setNeedsLayout();
        return;
    }
    const Content content = contentOf(view);
    // Returning without marking anything matters: refreshContent comes here for such views on
    // every pass, and setting dirty_ each time would keep layoutIfNeeded from settling.
    if (content_.count(view) && content_[view] == content)
        return;
    content_[view] = content;
    // The old constraints must leave the solver before the assignment below destroys them, because
    // inSolver_ is keyed by their plain pointers.
    for (const auto& constraint : contentSize_[view])
        removeFromSolver(constraint.get());
    auto& generated = contentSize_[view] = makeContentSize(view, content);
    for (const auto& constraint : generated)
        addToSolver(constraint.get());
    setNeedsLayout();
}

void LayoutEngine::frameChanged(LayoutView* view) {
    // The root has no generated frame constraints; its size goes through the edit variables.
    if (rebuild_ || !viewSet_.count(view) || view == root_) {
        setNeedsLayout();
        return;
    }
    // Taken out while autoresizing_ still owns them, for the same reason as in contentChanged.
    for (const auto& constraint : autoresizing_[view])
        removeFromSolver(constraint.get());
    auto& generated = autoresizing_[view] = makeAutoresizing(view);
    for (const auto& constraint : generated)
        addToSolver(constraint.get());
    setNeedsLayout();
}

void LayoutEngine::viewDestroyed(LayoutView* view) {
    // Removed at once and not at the rebuild, because the view is gone by then. solveAndApply also
    // relies on viewSet_ to skip views destroyed by a callback.
    viewSet_.erase(view);
    views_.erase(std::remove(views_.begin(), views_.end(), view), views_.end());
    autoresizing_.erase(view);
    contentSize_.erase(view);
    structureChanged();
}

void LayoutEngine::rootResized() {
    const QSizeF size(root_->widget()->size());
    // While applying_ is set, the resize is the engine's own and must not start another solve.
    if (size == rootSize_ || applying_)
        return;
    const bool wasInLayout = inLayout_;
    rootSize_ = size;
    // A pending rebuild creates the edit variables anew and reads the widget's size itself.
    if (!rebuild_) {
        solver_->suggestValue(root_->widthVariable(), size.width());
        solver_->suggestValue(root_->heightVariable(), size.height());
    }
    dirty_ = true;
    ambiguity_.reset();
    // Inside a layout, as when called from refreshContent, marking is enough: the running pass
    // goes on to solve.
    if (!wasInLayout)
        layoutIfNeeded();
}

void LayoutEngine::refreshContent() {
    // Hidden windows get no resize or move events: compare sizes and frames here as well.
    if (QSizeF(root_->widget()->size()) != rootSize_)
        rootResized();
    for (LayoutView* view : views_) {
        // The owner's new frame replaces the one held by the generated constraints; otherwise the
        // next solve would move the view back.
        if (view != root_ && view->translatesAutoresizingMaskIntoConstraints() && view->movedByOwner()) {
            view->laidOut_ = false;
            frameChanged(view);
        }
        auto baselines = baselinesOf(view);
        // Compared with the values from the last build. After structureChanged the rest of the
        // loop can be skipped, since the rebuild reads the content of all views.
        if (!(baselines_[view] == baselines)) {
            // Baselines are constants of the constraints that name them: start over.
            structureChanged();
            return;
        }
        // The same condition by which rebuild chooses content-size constraints over a fixed frame.
        if (view == root_ || !view->translatesAutoresizingMaskIntoConstraints())
            contentChanged(view);
    }
}

void LayoutEngine::layoutIfNeeded() {
    // Keeps a callback or event handler that asks for layout from starting a nested one.
    if (inLayout_)
        return;
    inLayout_ = true;
    // A pass may change the layout again (a container reacting to its new size in onLayout): a few
    // more passes settle it, anything beyond waits for the event loop.
    for (int pass = 0; pass < 4; ++pass) {
        // Built before the refresh, which walks views_, and again after it, because the refresh
        // may have found a changed baseline and asked for a rebuild.
        ensureBuilt();
        refreshContent();
        ensureBuilt();
        if (!dirty_)
            break;
        solveAndApply();
    }
    // Has to be cleared before schedule(), which posts nothing while it is set.
    inLayout_ = false;
    if (rebuild_ || dirty_)
        schedule();
}

void LayoutEngine::solveAndApply() {
    // Cleared before the results are applied, so that a change made by an onLayout callback sets
    // it again and leads to another pass.
    dirty_ = false;
    solver_->updateVariables();

    applying_ = true;
    // A copy, because handlers and callbacks may destroy views, and viewDestroyed then changes
    // views_.
    const std::vector<LayoutView*> views = views_;
    for (LayoutView* view : views) {
        const double left = view->leftVariable().value();
        const double top = view->topVariable().value();
        const double width = view->widthVariable().value();
        const double height = view->heightVariable().value();
        QWidget* widget = view->widget();
        if (view == root_) {
            const QSize size(int(std::lround(width)), int(std::lround(height)));
            if (widget->size() != size && width >= 0 && height >= 0) {
                widget->resize(size);
                // Read back because the widget may limit the size by its own minimum or maximum.
                // needsLayout compares with this value and would otherwise keep reporting a
                // difference.
                rootSize_ = QSizeF(widget->size());
            }
            view->frame_ = QRectF(widget->pos(), QSizeF(width, height));
        } else {
            LayoutView* superview = view->superview();
            const double superLeft = superview->leftVariable().value();
            const double superTop = superview->topVariable().value();
            // The exact frame, relative to the superview and not rounded; only the widget's
            // geometry below is in whole pixels.
            view->frame_ = QRectF(left - superLeft, top - superTop, width, height);
            const QPointF offset = superview->childOffset();
            // Edges are rounded in root coordinates, not widths, so that neighbours meet without
            // gaps. With the superview at 0, left 10.4 and width 20.3 give edges 10 and 31, a
            // width of 21, and a neighbour starting at 30.7 also begins at 31. Rounding the width
            // alone would give 20 and leave a gap of one pixel.
            const long x0 = std::lround(left) - std::lround(superLeft);
            const long y0 = std::lround(top) - std::lround(superTop);
            const long x1 = std::lround(left + width) - std::lround(superLeft);
            const long y1 = std::lround(top + height) - std::lround(superTop);
            // The superview's child offset is subtracted from the position only. Edges that come
            // out reversed give a size of 0.
            const QRect geometry(int(x0 - std::lround(offset.x())), int(y0 - std::lround(offset.y())),
                                 int(std::max(0L, x1 - x0)), int(std::max(0L, y1 - y0)));
            // Stored before setGeometry, whose move and resize events can arrive while it is still
            // running.
            view->appliedGeometry_ = geometry;
            if (widget->geometry() != geometry)
                widget->setGeometry(geometry);
        }
        view->laidOut_ = true;
        for (const auto* guides : {&view->layoutGuides(), &view->containerGuides()}) {
            for (const auto& guide : *guides) {
                // Guide frames are relative to their own view: a guide at 130 in a view at 100 has
                // x 30.
                guide->frame_ =
                    QRectF(guide->leftVariable().value() - left, guide->topVariable().value() - top,
                           guide->widthVariable().value(), guide->heightVariable().value());
            }
        }
    }
    // Cleared before the callbacks, so that a root resize made by one of them is taken up by
    // rootResized.
    applying_ = false;

    // Callbacks run once all geometry is in place, so each can read the sizes of other views. The
    // set is checked before the view is touched, because an earlier callback may have destroyed
    // it.
    for (LayoutView* view : views) {
        if (viewSet_.count(view) && view->onLayout)
            view->onLayout();
    }
}

void LayoutEngine::buildScratch(Solver& solver) const {
    // The same system as the live one, with the window's size held by constraints in place of edits.
    for (const auto& pin : rootPins_)
        solver.addConstraint(pin);
    const double strength = rootEditStrength();
    solver.addConstraint((Expression(root_->widthVariable()) == Expression(rootSize_.width())) | strength);
    solver.addConstraint((Expression(root_->heightVariable()) == Expression(rootSize_.height())) | strength);
    auto add = [&](const LayoutConstraint* constraint) {
        // Takes only what the live solver accepted, so broken and invalid constraints stay out of
        // the copy as well.
        if (inSolver_.count(constraint))
            solver.addConstraint(toSolver(constraint));
    };
    for (LayoutView* view : views_) {
        if (auto it = autoresizing_.find(view); it != autoresizing_.end())
            for (const auto& constraint : it->second)
                add(constraint.get());
        if (auto it = contentSize_.find(view); it != contentSize_.end())
            for (const auto& constraint : it->second)
                add(constraint.get());
    }
    for (LayoutView* view : views_) {
        for (const auto& constraint : view->constraints())
            add(constraint.get());
        for (const auto& constraint : view->containerConstraints())
            add(constraint.get());
    }
}

// Answers whether the constraints leave the item's size or position open. With readContent set a
// layout runs even when nothing is marked, because changed intrinsic sizes and baselines are
// noticed only there. An item whose host view is not part of this layout counts as ambiguous.
bool LayoutEngine::hasAmbiguousLayout(const ConstraintItem* item, bool readContent) {
    if (readContent || needsLayout())
        layoutIfNeeded();
    const LayoutView* host = item->hostView();
    if (!host || !viewSet_.count(host))
        return true;
    // Every change of the solver drops the check; the revision makes sure of it.
    if (!ambiguity_ || !ambiguity_->reads(*solver_))
        ambiguity_ =
            std::make_unique<AmbiguityCheck>(*solver_, [this](Solver& solver) { buildScratch(solver); });
    // The size first, then the position in the reference view (the root's is pinned).
    auto relative = [&](const Variable& own, const Variable* reference) {
        // Position is tested as the distance to the reference view. An item fixed 8 from its
        // container is not ambiguous, even if the container's own position is open.
        return reference ? Expression({Term(own), Term(*reference, -1.0)}) : Expression(own);
    };
    if (ambiguity_->isOpen(Expression(item->widthVariable())) ||
        ambiguity_->isOpen(Expression(item->heightVariable())))
        return true;
    // The root's position is pinned, so its size alone decides.
    if (item == root_)
        return false;
    const ConstraintItem* reference = item->referenceView();
    return ambiguity_->isOpen(
               relative(item->leftVariable(), reference ? &reference->leftVariable() : nullptr)) ||
           ambiguity_->isOpen(relative(item->topVariable(), reference ? &reference->topVariable() : nullptr));
}

// Works out the smallest size the constraints allow in a solver of its own, leaving the live one
// and the widgets as they are. If a child's width of 80 holds against the pull and has required
// margins of 8 on both sides, the fitting width is 96.
QSizeF LayoutEngine::fittingSize(const LayoutView* view) {
    // The view's subtree alone, the view pulled to zero size at the fitting-size priority.
    LayoutView* subject = const_cast<LayoutView*>(view);
    std::vector<LayoutView*> subtree;
    collect(subject, subtree);
    const std::unordered_set<const LayoutView*> members(subtree.begin(), subtree.end());

    Solver solver;
    solver.addConstraint(Expression(subject->leftVariable()) == Expression(0.0));
    solver.addConstraint(Expression(subject->topVariable()) == Expression(0.0));
    // The lower bounds are required, so weaker wishes cannot push the size below zero.
    solver.addConstraint(Expression(subject->widthVariable()) >= Expression(0.0));
    solver.addConstraint(Expression(subject->heightVariable()) >= Expression(0.0));
    const double compression = Strength::fromPriority(LayoutPriorityFittingSizeCompression);
    solver.addConstraint((Expression(subject->widthVariable()) == Expression(0.0)) | compression);
    solver.addConstraint((Expression(subject->heightVariable()) == Expression(0.0)) | compression);

    std::vector<LayoutConstraintPtr> generated;
    for (LayoutView* member : subtree) {
        // The view itself is excepted: with its current frame fixed, the answer would just be its
        // current size.
        if (member != subject && member->translatesAutoresizingMaskIntoConstraints()) {
            auto made = makeAutoresizing(member);
            generated.insert(generated.end(), made.begin(), made.end());
        } else {
            auto made = makeContentSize(member, contentOf(member));
            generated.insert(generated.end(), made.begin(), made.end());
        }
    }
    // Generated constraints come before the installed ones, as in rebuild, so the same side wins
    // in a conflict. Results are not looked at here: a conflict is neither logged nor recorded in
    // broken_.
    for (const auto& constraint : generated)
        solver.addConstraint(toSolver(constraint.get()));
    for (LayoutView* member : subtree) {
        for (const auto* list : {&member->constraints(), &member->containerConstraints()}) {
            for (const auto& constraint : *list) {
                // Checked against the subtree and not viewSet_, which drops constraints that tie
                // the view to its superview or siblings.
                if (isValid(constraint.get(), members))
                    solver.addConstraint(toSolver(constraint.get()));
            }
        }
    }
    // Solver arithmetic may end slightly below zero, so the result is cut off at 0.
    return QSizeF(std::max(0.0, solver.valueOf(subject->widthVariable())),
                  std::max(0.0, solver.valueOf(subject->heightVariable())));
}
