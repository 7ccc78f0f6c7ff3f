#pragma once

#include "platform/layout/LayoutAttribute.h"
#include "platform/layout/LayoutOrientation.h"
#include "platform/layout/LayoutPriority.h"

#include <QMarginsF>
#include <QWidget>

#include <vector>

// How firmly a stack view keeps an arranged view visible: views at notVisible are detached (left
// out of the layout and hidden), all others are held.
using StackViewVisibilityPriority = float;
inline constexpr StackViewVisibilityPriority StackViewVisibilityPriorityMustHold = 1000;
inline constexpr StackViewVisibilityPriority StackViewVisibilityPriorityDetachOnlyIfNecessary = 900;
inline constexpr StackViewVisibilityPriority StackViewVisibilityPriorityNotVisible = 0;

// A view that lines up its arranged views one after another along its orientation, `spacing`
// apart, inside its edge insets, and aligns them across it. The first arranged view sits at the
// leading (horizontal) or top (vertical) edge, the views keep exactly their spacing, and the stack's
// far edge hugs the last view at the stack's hugging priority (it may be stretched beyond). Across
// the orientation every view stays inside the stack and is placed by the alignment: for a vertical
// stack left/leading, centerX, right/trailing or width (fill); for a horizontal one top, centerY,
// bottom, firstBaseline, lastBaseline or height (fill). The stack hugs its widest (tallest) view
// across at the hugging priority of that orientation.
//
// Arranged views are subviews; removing one from the arranged list leaves it a subview. Hidden
// arranged views (QWidget::isHidden) are detached while detachesHiddenViews is on.
class StackView : public QWidget {
    Q_OBJECT
public:
    explicit StackView(QWidget* parent = nullptr);
    ~StackView() override;

    // The views in order; adding makes the view a subview when it is not one yet.
    const std::vector<QWidget*>& arrangedSubviews() const { return arranged_; }
    void addArrangedSubview(QWidget* view);
    void insertArrangedSubview(QWidget* view, int index);
    void removeArrangedSubview(QWidget* view);

    LayoutOrientation orientation() const { return orientation_; }
    void setOrientation(LayoutOrientation orientation);

    // Default centerX for vertical stacks, centerY for horizontal ones (changes with the orientation
    // until set).
    LayoutAttribute alignment() const { return alignment_; }
    void setAlignment(LayoutAttribute alignment);

    // Default 8.
    double spacing() const { return spacing_; }
    void setSpacing(double spacing);
    // A spacing after one view in place of `spacing`; a negative value clears it.
    void setCustomSpacing(double spacing, QWidget* afterView);
    double customSpacingAfterView(QWidget* view) const;

    // Default 0 on all sides.
    QMarginsF edgeInsets() const { return insets_; }
    void setEdgeInsets(const QMarginsF& insets);

    // Default mustHold for every view.
    StackViewVisibilityPriority visibilityPriorityForView(QWidget* view) const;
    void setVisibilityPriority(StackViewVisibilityPriority priority, QWidget* view);
    // The arranged views that are currently left out of the layout.
    std::vector<QWidget*> detachedViews() const;

    bool detachesHiddenViews() const { return detachesHidden_; }
    void setDetachesHiddenViews(bool detaches);

    // How strongly the stack's edges hug its views (default 250 for both orientations).
    LayoutPriority huggingPriority(LayoutOrientation orientation) const;
    void setHuggingPriority(LayoutPriority priority, LayoutOrientation orientation);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Entry;
    void rebuild();
    bool isDetached(QWidget* view) const;
    Entry* entryFor(QWidget* view);
    const Entry* entryFor(QWidget* view) const;
    void forget(QObject* view);

    std::vector<QWidget*> arranged_;
    bool rebuilding_ = false;
    std::vector<Entry> entries_;
    LayoutOrientation orientation_ = LayoutOrientation::horizontal;
    LayoutAttribute alignment_ = LayoutAttribute::centerY;
    bool alignmentSet_ = false;
    double spacing_ = 8.0;
    QMarginsF insets_;
    bool detachesHidden_ = true;
    LayoutPriority huggingHorizontal_ = LayoutPriorityDefaultLow;
    LayoutPriority huggingVertical_ = LayoutPriorityDefaultLow;
};
