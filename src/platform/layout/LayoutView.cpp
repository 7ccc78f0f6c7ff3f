/*
 * Gives a widget a companion object that takes part in constraint layout, created on demand and
 * found again through one table keyed by widget. The companion keeps constraints, guides,
 * priorities and the last frame, and passes each change on to the engine, which is held by the
 * companion of the window alone. Most changes only inform the engine; solving comes later, on
 * paint, show, the engine's posted event or an explicit request. Frames are exact in layout
 * coordinates and rounded for the widget, and the event filter compares the two sides to notice
 * when somebody else moved the widget.
 */
#include "platform/layout/LayoutView.h"

#include "platform/core/Log.h"
#include "platform/layout/LayoutEngine.h"
#include "platform/layout/LayoutGuide.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QEvent>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <sstream>

namespace {

// Entries are raw pointers, added by the constructor and removed by the destructor, so a lookup
// cannot yield a view that is gone. There is no lock: use it from the GUI thread only.
QHash<const QWidget*, LayoutView*>& registry() {
    static QHash<const QWidget*, LayoutView*> views;
    return views;
}

bool isTextControl(const QWidget* widget) {
    return qobject_cast<const QLabel*>(widget) || qobject_cast<const QAbstractButton*>(widget) ||
           qobject_cast<const QLineEdit*>(widget) || qobject_cast<const QComboBox*>(widget) ||
           qobject_cast<const QAbstractSpinBox*>(widget);
}

// Where the first line's baseline of a text control lies below its top: labels start their text at
// the top margin, the other controls centre one line.
double textBaselineFromTop(const QWidget* widget, double height) {
    const QFontMetricsF metrics(widget->font());
    if (const auto* label = qobject_cast<const QLabel*>(widget)) {
        const QMargins margins = label->contentsMargins();
        const double textHeight = metrics.height();
        const double room = height - margins.top() - margins.bottom() - 2 * label->margin();
        double top = margins.top() + label->margin();
        // With no margins, a height of 40, a text height of 16 and an ascent of 12, the text
        // starts at 12 and the baseline lies at 24. The clamp to 0 keeps text taller than the room
        // at the top margin.
        if ((label->alignment() & Qt::AlignVCenter) && !label->wordWrap())
            top += std::max(0.0, (room - textHeight) / 2);
        return top + metrics.ascent();
    }
    // A height of 30 with a 16 high line and an ascent of 12 gives 7 + 12 = 19.
    return (height - metrics.height()) / 2 + metrics.ascent();
}

} // namespace

// Never creates anything: a null widget and a widget without layout data both give nullptr.
LayoutView* LayoutView::find(const QWidget* widget) {
    return widget ? registry().value(widget, nullptr) : nullptr;
}

LayoutView* LayoutView::of(QWidget* widget) {
    if (!widget)
        return nullptr;
    if (LayoutView* view = find(widget))
        return view;
    // Not leaked: the constructor makes the widget its QObject parent, so the view is deleted
    // along with the widget.
    auto* view = new LayoutView(widget);
    // Recurses up to the window, so that every ancestor has a view and superview() finds no gap in
    // the chain. A parent that already has one ends the recursion.
    if (!widget->isWindow() && widget->parentWidget())
        of(widget->parentWidget());
    view->structureChanged();
    return view;
}

LayoutView::LayoutView(QWidget* widget)
    : QObject(widget)
    , widget_(widget) {
    setObjectName(QStringLiteral("layout"));
    registry().insert(widget, this);
    widget->installEventFilter(this);
}

LayoutView::~LayoutView() {
    // Goes first, so that find() no longer returns this half-destroyed view. If it is the window's
    // view, engine() gives nullptr from here on and the removals below skip the solver.
    registry().remove(widget_);
    for (const auto* guides : {&guides_, &containerGuides_}) {
        for (const auto& guide : *guides) {
            guide->detachAllReferencingConstraints();
            guide->owningView_ = nullptr;
        }
    }
    for (const auto* list : {&constraints_, &containerConstraints_}) {
        // Callers may still hold these shared constraints, so their pointer back to this view has
        // to be cleared before the lists let go of them.
        for (const auto& constraint : *list)
            constraint->installedOn_ = nullptr;
    }
    constraints_.clear();
    containerConstraints_.clear();
    // What remains are constraints installed on other views that name this one, such as a sibling
    // spacing held by the superview.
    detachAllReferencingConstraints();
    // The engine that last held this view must forget it. When this view is itself the owner, its
    // engine goes down with it and needs no notice.
    if (auto* owner = static_cast<LayoutView*>(lastEngineOwner_.data());
        owner && owner != this && owner->engine_)
        owner->engine_->viewDestroyed(this);
}

LayoutView* LayoutView::superview() const {
    // A window ends the layout tree even when it has a parent widget, as a dialog does.
    if (widget_->isWindow())
        return nullptr;
    return find(widget_->parentWidget());
}

// Looks up without creating, so the result is nullptr until something has called ensureEngine()
// for this window. Suits callers that have nothing to do when no engine exists.
LayoutEngine* LayoutView::engine() const {
    LayoutView* root = find(widget_->window());
    return root ? root->engine_.get() : nullptr;
}

// Creates what is missing, the window's view included, and therefore never returns nullptr. The
// engine is stored in the window's view, whichever view asks.
LayoutEngine* LayoutView::ensureEngine() {
    LayoutView* root = of(widget_->window());
    if (!root->engine_)
        root->engine_ = std::make_unique<LayoutEngine>(root);
    return root->engine_.get();
}

void LayoutView::structureChanged() {
    LayoutEngine* current = ensureEngine();
    current->structureChanged();
    // After a move between windows, the engine that held the view before must rebuild too, or it
    // would go on laying out a view that has left its tree.
    if (auto* owner = static_cast<LayoutView*>(lastEngineOwner_.data());
        owner && owner->engine_.get() != current) {
        if (owner->engine_)
            owner->engine_->structureChanged();
    }
}

// ---- constraints

void LayoutView::addConstraint(const LayoutConstraintPtr& constraint) {
    if (!constraint || constraint->installedOn_ == this)
        return;
    if (constraint->kind_ != LayoutConstraint::Kind::regular) {
        logMessage("Only regular constraints can be installed on a view: " + constraint->description());
        return;
    }
    if (!constraint->first_ || constraint->firstAttribute_ == LayoutAttribute::notAnAttribute) {
        logMessage("Unable to install a constraint without a first item: " + constraint->description());
        return;
    }
    // Walks from the item's host up to its window, so this view counts as part of its own subtree.
    // A guide that belongs to no view has no host and is rejected.
    auto inSubtree = [this](const ConstraintItem* item) {
        const LayoutView* host = item->hostView();
        if (!host)
            return false;
        for (QWidget* w = host->widget(); w; w = w->isWindow() ? nullptr : w->parentWidget()) {
            if (w == widget_)
                return true;
        }
        return false;
    };
    // The second item may be null, as in a width fixed to a constant; there is then nothing to
    // check for it.
    for (const ConstraintItem* item : {constraint->first_, constraint->second_}) {
        if (item && !inSubtree(item)) {
            logMessage("Unable to install constraint on view " + debugName() + ": it names " +
                       item->debugName() +
                       ", which is outside the view's subtree: " + constraint->description());
            return;
        }
    }
    // A constraint is installed on one view at a time. It leaves the old one only after all the
    // checks, so a rejected constraint stays where it was.
    if (constraint->installedOn_)
        constraint->installedOn_->removeConstraint(constraint);
    constraint->installedOn_ = this;
    constraint->broken_ = false;
    constraints_.push_back(constraint);
    ensureEngine()->constraintInstalled(constraint.get());
}

void LayoutView::addConstraints(const std::vector<LayoutConstraintPtr>& constraints) {
    for (const auto& constraint : constraints)
        addConstraint(constraint);
}

void LayoutView::removeConstraint(const LayoutConstraintPtr& constraint) {
    auto it = std::find(constraints_.begin(), constraints_.end(), constraint);
    if (it == constraints_.end())
        return;
    // The argument may refer to the very element erased next, or that element may be the last
    // owner; this copy keeps the constraint alive to the end of the function.
    LayoutConstraintPtr keep = constraint;
    constraints_.erase(it);
    if (LayoutEngine* engine = this->engine())
        engine->constraintUninstalled(keep.get());
    keep->installedOn_ = nullptr;
}

void LayoutView::removeConstraints(const std::vector<LayoutConstraintPtr>& constraints) {
    // Iterates over a copy, since the caller may pass the view's own list, which shrinks with each
    // removal.
    for (const auto& constraint : std::vector<LayoutConstraintPtr>(constraints))
        removeConstraint(constraint);
}

void LayoutView::setTranslatesAutoresizingMaskIntoConstraints(bool translates) {
    if (translates == translates_)
        return;
    translates_ = translates;
    structureChanged();
}

// ---- intrinsic size, hugging, compression, baselines

QSizeF LayoutView::intrinsicContentSize() const {
    QSizeF size(LayoutNoIntrinsicMetric, LayoutNoIntrinsicMetric);
    // A provider replaces the widget's size hint altogether. Either source may leave out one
    // dimension: a hint of 80 by -1 gives a width of 80 and no intrinsic height.
    if (intrinsicContentSizeProvider) {
        size = intrinsicContentSizeProvider();
    } else {
        const QSize hint = widget_->sizeHint();
        size = QSizeF(hint.width() >= 0 ? hint.width() : LayoutNoIntrinsicMetric,
                      hint.height() >= 0 ? hint.height() : LayoutNoIntrinsicMetric);
    }
    // Any negative value is brought to the one marker, so that later comparisons see a single form
    // of "none".
    if (size.width() < 0)
        size.setWidth(LayoutNoIntrinsicMetric);
    if (size.height() < 0)
        size.setHeight(LayoutNoIntrinsicMetric);
    return size;
}

void LayoutView::invalidateIntrinsicContentSize() {
    if (LayoutEngine* engine = ensureEngine())
        engine->contentChanged(this);
}

LayoutPriority LayoutView::contentHuggingPriority(LayoutOrientation orientation) const {
    return orientation == LayoutOrientation::horizontal ? huggingHorizontal_ : huggingVertical_;
}

void LayoutView::setContentHuggingPriority(LayoutPriority priority, LayoutOrientation orientation) {
    // Out-of-range values are clamped, not refused: 0 becomes 1 and 1200 becomes 1000, which makes
    // the content size a required limit.
    priority = std::clamp(priority, LayoutPriority(1), LayoutPriorityRequired);
    (orientation == LayoutOrientation::horizontal ? huggingHorizontal_ : huggingVertical_) = priority;
    ensureEngine()->contentChanged(this);
}

LayoutPriority LayoutView::contentCompressionResistancePriority(LayoutOrientation orientation) const {
    return orientation == LayoutOrientation::horizontal ? compressionHorizontal_ : compressionVertical_;
}

void LayoutView::setContentCompressionResistancePriority(LayoutPriority priority,
                                                         LayoutOrientation orientation) {
    priority = std::clamp(priority, LayoutPriority(1), LayoutPriorityRequired);
    (orientation == LayoutOrientation::horizontal ? compressionHorizontal_ : compressionVertical_) = priority;
    ensureEngine()->contentChanged(this);
}

double LayoutView::firstBaselineOffsetFromTop() const {
    if (firstBaselineOffsetProvider)
        return firstBaselineOffsetProvider();
    if (!isTextControl(widget_))
        return 0.0;
    // Measured at the intrinsic height where there is one, so the offset stays the same when
    // layout stretches the control; the current height serves only as a fallback.
    const double intrinsicHeight = intrinsicContentSize().height();
    return textBaselineFromTop(widget_, intrinsicHeight >= 0 ? intrinsicHeight : frame().height());
}

double LayoutView::lastBaselineOffsetFromBottom() const {
    if (lastBaselineOffsetProvider)
        return lastBaselineOffsetProvider();
    if (!isTextControl(widget_))
        return 0.0;
    const double intrinsicHeight = intrinsicContentSize().height();
    const double height = intrinsicHeight >= 0 ? intrinsicHeight : frame().height();
    if (const auto* label = qobject_cast<const QLabel*>(widget_);
        label && (label->wordWrap() || label->text().contains('\n'))) {
        // Several lines: the last one ends at the bottom margin.
        const QFontMetricsF metrics(widget_->font());
        return label->contentsMargins().bottom() + label->margin() + metrics.descent();
    }
    // The complement of the baseline from the top: at a height of 30 with the baseline at 19, 11
    // remain below it.
    return height - textBaselineFromTop(widget_, height);
}

// ---- guides

void LayoutView::addLayoutGuide(const std::shared_ptr<LayoutGuide>& guide) {
    if (!guide || guide->owningView_ == this)
        return;
    // A guide belongs to one view at a time, so it leaves the previous owner's list first.
    if (guide->owningView_) {
        auto& list = guide->owningView_->guides_;
        list.erase(std::remove(list.begin(), list.end(), guide), list.end());
    }
    guide->owningView_ = this;
    guides_.push_back(guide);
    setNeedsLayout();
}

void LayoutView::removeLayoutGuide(const std::shared_ptr<LayoutGuide>& guide) {
    auto it = std::find(guides_.begin(), guides_.end(), guide);
    if (it == guides_.end())
        return;
    // Done while the guide still has its owner, so that hostView() still answers while the
    // constraints are being removed.
    guide->detachAllReferencingConstraints();
    guide->owningView_ = nullptr;
    // Erased last, since the argument may be a reference to this very element.
    guides_.erase(it);
    setNeedsLayout();
}

// ---- layout

void LayoutView::setNeedsLayout() {
    ensureEngine()->setNeedsLayout();
}

bool LayoutView::needsLayout() const {
    const LayoutEngine* engine = this->engine();
    // No engine means that nothing has been laid out yet, which counts as needing layout.
    return !engine || engine->needsLayout();
}

void LayoutView::layoutSubtreeIfNeeded() {
    ensureEngine()->layoutIfNeeded();
}

QSizeF LayoutView::fittingSize() const {
    // The const_cast is needed because even a query may have to create the engine.
    return const_cast<LayoutView*>(this)->ensureEngine()->fittingSize(this);
}

Solver::Statistics LayoutView::solverStatistics() const {
    LayoutEngine* engine = const_cast<LayoutView*>(this)->ensureEngine();
    // The statistics describe the solver as it stands, so pending changes of the tree are built in
    // first.
    engine->ensureBuilt();
    return engine->solverStatistics();
}

bool LayoutView::hasAmbiguousLayout() const {
    return const_cast<LayoutView*>(this)->ensureEngine()->hasAmbiguousLayout(this);
}

// Skips reading every view's content again, which makes it the cheaper choice when many views are
// checked after one layout; a content change that nobody announced goes unnoticed.
bool LayoutView::hasAmbiguousLayoutAsLaidOut() const {
    return const_cast<LayoutView*>(this)->ensureEngine()->hasAmbiguousLayout(this, false);
}

std::vector<LayoutConstraintPtr> LayoutView::constraintsAffectingLayout(LayoutOrientation orientation) const {
    const_cast<LayoutView*>(this)->ensureEngine()->ensureBuilt();
    std::vector<LayoutConstraintPtr> result;
    for (const auto& constraint : referencingConstraints()) {
        if (affectsLayout(*constraint, orientation))
            result.push_back(constraint);
    }
    return result;
}

bool LayoutView::hasConstraintsAffectingLayout(LayoutOrientation orientation) const {
    // The content-size constraints are made when the engine builds its solver.
    const_cast<LayoutView*>(this)->ensureEngine()->ensureBuilt();
    return anyReferencingConstraint(
        [&](const LayoutConstraint& constraint) { return affectsLayout(constraint, orientation); });
}

bool LayoutView::affectsLayout(const LayoutConstraint& constraint, LayoutOrientation orientation) const {
    if (!constraint.isActive())
        return false;
    // Takes the attribute on this view's side: for a constraint tying another view's leading edge
    // to this view's width, it is the width that decides the orientation.
    const LayoutAttribute attribute =
        constraint.firstItem() == this ? constraint.firstAttribute() : constraint.secondAttribute();
    return layoutAttributeOrientation(attribute) == orientation;
}

// ---- frames

QRectF LayoutView::frame() const {
    // The stored frame keeps the fractions that the widget's integer geometry loses. Before a
    // layout, the geometry is shifted into the superview's layout coordinates: with a child offset
    // of (10, 20), a widget at (5, 5) has its frame at (15, 25).
    if (laidOut_)
        return frame_;
    QRectF geometry(widget_->geometry());
    if (const LayoutView* parent = superview())
        geometry.translate(parent->childOffset());
    return geometry;
}

QRectF LayoutView::frameInYUp() const {
    const QRectF rect = frame();
    const LayoutView* parent = superview();
    if (!parent || parent->isFlipped())
        return rect;
    // Only the superview's flipping matters, since the frame is in its coordinates. With a
    // superview 100 high, y 10 and height 20 become y 70.
    return QRectF(rect.x(), parent->frame().height() - rect.bottom(), rect.width(), rect.height());
}

QRectF LayoutView::bounds() const {
    return QRectF(QPointF(0, 0), frame().size());
}

void LayoutView::setFrame(const QRectF& frame) {
    frame_ = frame;
    laidOut_ = true;
    QPointF offset;
    if (const LayoutView* parent = superview())
        offset = parent->childOffset();
    // Undoes the shift made in frame() and rounds each value by itself: x 30.4 with an offset of
    // 10 puts the widget at 20, and a width of 20.6 becomes 21.
    const QRect geometry(int(std::lround(frame.x() - offset.x())), int(std::lround(frame.y() - offset.y())),
                         int(std::lround(frame.width())), int(std::lround(frame.height())));
    // Must be set before setGeometry(), which can deliver move and resize events at once;
    // movedByOwner() would otherwise take this change for one made by the owner.
    appliedGeometry_ = geometry;
    if (LayoutEngine* engine = ensureEngine(); widget_->isWindow()) {
        widget_->setGeometry(geometry);
        // Told directly, because a hidden window gets its resize event only once it is shown.
        engine->rootResized();
    } else {
        widget_->setGeometry(geometry);
        if (translates_)
            engine->frameChanged(this);
    }
}

void LayoutView::setContainerLayout(std::vector<LayoutConstraintPtr> constraints,
                                    std::vector<std::shared_ptr<LayoutGuide>> guides) {
    LayoutEngine* engine = ensureEngine();
    for (const auto& constraint : containerConstraints_) {
        // The old set leaves the solver before the lists are replaced, as the list may hold the
        // last reference to each constraint.
        engine->constraintUninstalled(constraint.get());
        constraint->installedOn_ = nullptr;
    }
    // Old guides are released before the new ones are claimed, so a guide present in both sets
    // ends up owned.
    for (const auto& guide : containerGuides_)
        guide->owningView_ = nullptr;
    containerConstraints_ = std::move(constraints);
    containerGuides_ = std::move(guides);
    // Guides need their owner before the constraints that name them are installed, since their
    // reference and host view are the owner.
    for (const auto& guide : containerGuides_)
        guide->owningView_ = this;
    for (const auto& constraint : containerConstraints_) {
        // These bypass addConstraint(), which accepts only the regular kind, and
        // dropConstraintsLeavingSubtree() passes over them for the same reason.
        constraint->kind_ = LayoutConstraint::Kind::container;
        constraint->installedOn_ = this;
        engine->constraintInstalled(constraint.get());
    }
}

void LayoutView::setChildOffset(QPointF offset) {
    if (offset == childOffset_)
        return;
    childOffset_ = offset;
    LayoutEngine* engine = ensureEngine();
    // The offset enters each child's widget geometry, not only its frame, so the children are
    // placed again right away instead of at the next paint.
    engine->setNeedsLayout();
    engine->layoutIfNeeded();
}

std::string LayoutView::debugName() const {
    std::ostringstream out;
    out << widget_->metaObject()->className();
    if (!widget_->objectName().isEmpty())
        out << "(" << widget_->objectName().toStdString() << ")";
    out << ":" << static_cast<const void*>(widget_);
    return out.str();
}

// ---- events

bool LayoutView::movedByOwner() const {
    return laidOut_ && !widget_->isWindow() && widget_->geometry() != appliedGeometry_;
}

void LayoutView::dropConstraintsLeavingSubtree() {
    // Constraints whose items are no longer all inside the view they are installed on go, as when a
    // view is removed from its superview.
    std::vector<LayoutView*> subtree;
    // Depth first with an explicit stack, starting at this view. Child windows are left out, as
    // they have layouts of their own.
    std::vector<LayoutView*> pending{this};
    while (!pending.empty()) {
        LayoutView* view = pending.back();
        pending.pop_back();
        subtree.push_back(view);
        for (QObject* child : view->widget_->children()) {
            if (child->isWidgetType() && !static_cast<QWidget*>(child)->isWindow())
                if (LayoutView* childView = find(static_cast<QWidget*>(child)))
                    pending.push_back(childView);
        }
    }
    auto contains = [](const LayoutView* installer, const ConstraintItem* item) {
        const LayoutView* host = item->hostView();
        if (!host)
            return false;
        for (QWidget* w = host->widget_; w; w = w->isWindow() ? nullptr : w->parentWidget()) {
            if (w == installer->widget_)
                return true;
        }
        return false;
    };
    for (LayoutView* view : subtree) {
        // Three sources are needed: constraints naming the view, those naming its guides, and
        // those installed on it. The strong references gathered here keep the loop valid while
        // constraints are removed.
        std::vector<LayoutConstraintPtr> candidates = view->referencingConstraints();
        for (const auto& guide : view->guides_) {
            auto more = guide->referencingConstraints();
            candidates.insert(candidates.end(), more.begin(), more.end());
        }
        candidates.insert(candidates.end(), view->constraints_.begin(), view->constraints_.end());
        for (const auto& constraint : candidates) {
            LayoutView* installer = constraint->installedOn_;
            // A constraint can be gathered more than once; after its removal it has no installer
            // and is skipped here.
            if (!installer || constraint->kind_ != LayoutConstraint::Kind::regular)
                continue;
            // When a view leaves its superview, a spacing to a sibling installed on that superview
            // fails this test and goes, while a fixed width installed on the view itself stays.
            const bool valid = (!constraint->first_ || contains(installer, constraint->first_)) &&
                               (!constraint->second_ || contains(installer, constraint->second_));
            if (!valid)
                installer->removeConstraint(constraint);
        }
    }
}

bool LayoutView::eventFilter(QObject* watched, QEvent* event) {
    if (watched != widget_)
        return false;
    const int type = event->type();
    // The type is a runtime value and cannot be a case label. The event is meant for the engine
    // alone, so it is consumed; all others go on to the widget.
    if (type == LayoutEngine::layoutEventType()) {
        if (widget_->isWindow() && engine_)
            engine_->postedLayoutArrived();
        return true;
    }
    switch (event->type()) {
    case QEvent::Paint:
        // The filter runs before the widget paints, so a pending layout is applied before anything
        // is drawn with old frames.
        if (LayoutEngine* engine = this->engine(); engine && engine->needsLayout())
            engine->layoutIfNeeded();
        break;
    case QEvent::LayoutRequest:
    case QEvent::FontChange:
    case QEvent::StyleChange:
        ensureEngine()->setNeedsLayout();
        break;
    case QEvent::LayoutDirectionChange:
        // Leading and trailing are read when constraints enter the solver.
        ensureEngine()->structureChanged();
        break;
    case QEvent::Show:
        if (widget_->isWindow())
            ensureEngine()->layoutIfNeeded();
        break;
    case QEvent::Resize:
    case QEvent::Move:
        if (widget_->isWindow()) {
            // Only a window's size concerns its layout; moving it on the screen changes nothing
            // inside.
            if (event->type() == QEvent::Resize && engine_)
                engine_->rootResized();
        } else if (LayoutEngine* engine = this->engine(); engine && !engine->isApplying() && movedByOwner()) {
            // The owner moved or resized the widget: a translated view keeps the new frame.
            laidOut_ = false;
            if (translates_)
                engine->frameChanged(this);
        }
        break;
    case QEvent::ParentChange:
        // The new parent needs a view before the rebuild, or the chain up to the window would have
        // a gap.
        if (!widget_->isWindow() && widget_->parentWidget())
            of(widget_->parentWidget());
        // A former window that is now a child must not keep an engine; its views belong to the new
        // window's.
        if (!widget_->isWindow())
            engine_.reset();
        laidOut_ = false;
        // Runs under the new parent, so the subtree test sees the new ancestry, and before
        // structureChanged(), so that neither engine rebuilds with constraints that reach across
        // the split.
        dropConstraintsLeavingSubtree();
        structureChanged();
        break;
    default:
        break;
    }
    return false;
}
