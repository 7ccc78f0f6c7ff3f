#pragma once

#include "platform/layout/ConstraintItem.h"
#include "platform/layout/LayoutConstraint.h"
#include "platform/layout/LayoutOrientation.h"
#include "platform/layout/LayoutPriority.h"
#include "platform/layout/Solver.h"

#include <QObject>
#include <QPointF>
#include <QPointer>
#include <QRectF>
#include <QSizeF>

#include <functional>
#include <memory>
#include <vector>

class LayoutEngine;
class LayoutGuide;
class QWidget;

// The layout data of one QWidget: the constraints installed on it, its layout guides, its intrinsic
// content size with hugging and compression resistance, and its frame after layout. Any QWidget can
// have one (LayoutView::of creates it on first use, together with those of its ancestors); it lives
// as a child object (not a widget) of the widget and goes with it. Only widgets with layout data take
// part in layout; the others keep the geometry they are given.
//
// The root of a layout is the window (a widget without parent). A root that translates its mask
// keeps its size unless a required constraint needs another (then the window is resized); one that
// does not takes the size its constraints give, keeping its current size only where they leave it
// open.
//
// Layout happens on demand and without a visible window: layoutSubtreeIfNeeded(), before the window
// paints, when the window is resized and when the event loop picks up a pending setNeedsLayout. The
// engine of the view's window (its top-level ancestor) solves every constraint installed in that
// window and sets the frames with QWidget::setGeometry. Unsatisfiable required constraints are logged
// and left out, never fatal.
//
// Coordinates: the solver and frame() use Qt's y-down coordinates of the superview; frameInYUp()
// gives the frame in the original platform's y-up coordinates (the superview's height minus the
// bottom edge), unless the superview is flipped.
class LayoutView : public QObject, public ConstraintItem {
    Q_OBJECT
public:
    // The widget's layout data, made on first use (also for its ancestors up to its window).
    static LayoutView* of(QWidget* widget);
    // The widget's layout data, or nullptr when it has none yet.
    static LayoutView* find(const QWidget* widget);

    ~LayoutView() override;

    QWidget* widget() const { return widget_; }
    // The layout data of the parent widget (nullptr for a window).
    LayoutView* superview() const;

    // Constraints installed on this view, in the order added. Adding an installed constraint to
    // another view moves it; adding it twice to the same view does nothing.
    void addConstraint(const LayoutConstraintPtr& constraint);
    void addConstraints(const std::vector<LayoutConstraintPtr>& constraints);
    void removeConstraint(const LayoutConstraintPtr& constraint);
    void removeConstraints(const std::vector<LayoutConstraintPtr>& constraints);
    const std::vector<LayoutConstraintPtr>& constraints() const { return constraints_; }

    // On (the default): the engine keeps the view at the frame it has (set with setGeometry or
    // setFrame), through generated constraints that constraints() does not list. Off: the view's
    // frame comes from constraints.
    bool translatesAutoresizingMaskIntoConstraints() const { return translates_; }
    void setTranslatesAutoresizingMaskIntoConstraints(bool translates);

    // The natural size of the content, LayoutNoIntrinsicMetric (-1) in a dimension without one.
    // By default Qt's sizeHint() (a plain QWidget has none); a custom view sets the provider.
    QSizeF intrinsicContentSize() const;
    std::function<QSizeF()> intrinsicContentSizeProvider;
    // Tells the engine the intrinsic size (or a baseline) changed.
    void invalidateIntrinsicContentSize();

    // How strongly the view resists growing beyond (hugging, default 250) and shrinking below
    // (compression resistance, default 750) its intrinsic size.
    LayoutPriority contentHuggingPriority(LayoutOrientation orientation) const;
    void setContentHuggingPriority(LayoutPriority priority, LayoutOrientation orientation);
    LayoutPriority contentCompressionResistancePriority(LayoutOrientation orientation) const;
    void setContentCompressionResistancePriority(LayoutPriority priority, LayoutOrientation orientation);

    // Baselines for the firstBaseline and lastBaseline attributes: first = top + firstBaselineOffsetFromTop,
    // last = bottom − lastBaselineOffsetFromBottom. Text controls (labels, buttons, line edits, combo
    // boxes, spin boxes) answer from their font; other views have both at 0 unless a provider is set.
    double firstBaselineOffsetFromTop() const;
    double lastBaselineOffsetFromBottom() const;
    std::function<double()> firstBaselineOffsetProvider;
    std::function<double()> lastBaselineOffsetProvider;

    // Layout guides owned by this view, in the order added.
    void addLayoutGuide(const std::shared_ptr<LayoutGuide>& guide);
    void removeLayoutGuide(const std::shared_ptr<LayoutGuide>& guide);
    const std::vector<std::shared_ptr<LayoutGuide>>& layoutGuides() const { return guides_; }

    // Marks the window's layout as out of date; it is redone before the next paint or when the event
    // loop gets to it.
    void setNeedsLayout();
    bool needsLayout() const;
    // Lays out the view's window now when anything changed since the last layout.
    void layoutSubtreeIfNeeded();

    // The smallest size the view's content allows: its own and its subtree's constraints (those to
    // views outside it left out), with the view's width and height pulled to 0 at priority 50.
    QSizeF fittingSize() const;

    // The size of the solver of the view's window (built when out of date), for tests and benchmarks
    // of its memory.
    Solver::Statistics solverStatistics() const;

    // True when the constraints do not fix the view's frame: its position in its superview or its
    // size could change without breaking any constraint (optional ones included). Lays the window
    // out first, reading every view's content again.
    bool hasAmbiguousLayout() const;
    // The same for a window laid out just before: lays it out again only for a change the engine was
    // told of. Asking this of each view of a window reads the window's views once, not once per view.
    bool hasAmbiguousLayoutAsLaidOut() const;
    // The active constraints (regular, generated, content size and container) that name this view
    // and act along the orientation.
    std::vector<LayoutConstraintPtr> constraintsAffectingLayout(LayoutOrientation orientation) const;
    // Whether constraintsAffectingLayout(orientation) lists any, without making the list.
    bool hasConstraintsAffectingLayout(LayoutOrientation orientation) const;

    // The frame after the last layout in the superview's coordinates (y down, unrounded), or the
    // widget's geometry when the view was never laid out.
    QRectF frame() const override;
    // The same frame in y-up coordinates: y = superview height − frame bottom; unchanged (y down)
    // when the superview is flipped; a window's frame answers its geometry on screen as y down.
    QRectF frameInYUp() const;
    // The view's own rectangle: origin 0, size of the frame.
    QRectF bounds() const;
    // Sets the frame (y down, in the superview) and the widget's geometry; for a translates-on view
    // this is what the engine then keeps.
    void setFrame(const QRectF& frame);

    // A flipped view's children count y from its top in frameInYUp(). Off by default.
    bool isFlipped() const { return flipped_; }
    void setFlipped(bool flipped) { flipped_ = flipped; }

    // Called after each layout pass that set this view's frame, with the view laid out.
    std::function<void()> onLayout;

    // ConstraintItem
    QWidget* view() const override { return widget_; }
    LayoutGuide* guide() const override { return nullptr; }
    LayoutView* referenceView() const override { return superview(); }
    LayoutView* hostView() const override { return const_cast<LayoutView*>(this); }
    std::string debugName() const override;

    // For containers (stack, grid, tab, scroll views): constraints and guides the container makes
    // for its arranged views. They are solved like installed constraints but not listed by
    // constraints() and layoutGuides(). Replacing them marks the layout out of date.
    void setContainerLayout(std::vector<LayoutConstraintPtr> constraints,
                            std::vector<std::shared_ptr<LayoutGuide>> guides);
    const std::vector<LayoutConstraintPtr>& containerConstraints() const { return containerConstraints_; }
    const std::vector<std::shared_ptr<LayoutGuide>>& containerGuides() const { return containerGuides_; }
    // The offset by which a container shows its children displaced (a clip view's scroll origin, y
    // down). Frames stay in unscrolled coordinates; only the widgets' geometry moves.
    QPointF childOffset() const { return childOffset_; }
    void setChildOffset(QPointF offset);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    friend class LayoutConstraint;
    friend class LayoutEngine;
    friend class LayoutGuide;

    explicit LayoutView(QWidget* widget);
    LayoutEngine* engine() const;
    LayoutEngine* ensureEngine();
    // Whether the constraint is active and names this view along the orientation.
    bool affectsLayout(const LayoutConstraint& constraint, LayoutOrientation orientation) const;
    void structureChanged();
    void dropConstraintsLeavingSubtree();
    // Whether the widget's geometry differs from the frame the engine last gave it.
    bool movedByOwner() const;

    QWidget* widget_ = nullptr;
    bool translates_ = true;
    bool flipped_ = false;
    LayoutPriority huggingHorizontal_ = LayoutPriorityDefaultLow;
    LayoutPriority huggingVertical_ = LayoutPriorityDefaultLow;
    LayoutPriority compressionHorizontal_ = LayoutPriorityDefaultHigh;
    LayoutPriority compressionVertical_ = LayoutPriorityDefaultHigh;
    std::vector<LayoutConstraintPtr> constraints_;
    std::vector<std::shared_ptr<LayoutGuide>> guides_;
    std::vector<LayoutConstraintPtr> containerConstraints_;
    std::vector<std::shared_ptr<LayoutGuide>> containerGuides_;
    QPointF childOffset_;
    QRectF frame_;
    QRect appliedGeometry_;
    bool laidOut_ = false;
    std::unique_ptr<LayoutEngine> engine_; // only on a window's view
    QPointer<QObject> lastEngineOwner_;
};
