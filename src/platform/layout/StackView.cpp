/*
 * Lays out a row or column of child widgets by turning their order, spacing, insets and alignment
 * into layout constraints. One list keeps the order of the arranged views and a parallel set of
 * entries keeps the state of each view, so the two must change together. Setters store a value and
 * call rebuild(), which first settles which views are hidden, then derives a fresh constraint list
 * and hands it to the stack's LayoutView. An event filter on the arranged views feeds outside
 * hiding, showing and reparenting back into the same path, and a flag keeps the rebuild's own
 * changes from re-entering it.
 */
#include "platform/layout/StackView.h"

#include "platform/layout/LayoutConstraint.h"
#include "platform/layout/LayoutView.h"

#include <QEvent>
#include <QPointer>

#include <algorithm>

// State kept per arranged view, apart from its position. A negative customSpacing means none is
// set, so 0 is a real spacing. hiddenByStack tells a hide done by rebuild() from one done by the
// caller, since only the former may be undone here.
struct StackView::Entry {
    QPointer<QWidget> view;
    StackViewVisibilityPriority visibility = StackViewVisibilityPriorityMustHold;
    double customSpacing = -1;
    bool hiddenByStack = false;
};

namespace {

using A = LayoutAttribute;
using R = LayoutRelation;

// Builds a = b + constant (or the given inequality) with a multiplier of 1. Passing a null b with
// notAnAttribute compares the attribute with the constant alone, as the empty stack does for its
// size.
LayoutConstraintPtr relate(QWidget* a, A aa, R relation, QWidget* b, A ba, double constant,
                           LayoutPriority priority = LayoutPriorityRequired) {
    auto constraint = LayoutConstraint::create(a, aa, relation, b, ba, 1.0, constant);
    constraint->setPriority(priority);
    return constraint;
}

} // namespace

StackView::StackView(QWidget* parent)
    : QWidget(parent) {
    LayoutView::of(this);
}

StackView::~StackView() {
    // The arranged views go with the base class; they must not call back into a half-destroyed stack.
    for (const auto& entry : entries_) {
        if (entry.view) {
            entry.view->removeEventFilter(this);
            disconnect(entry.view, &QObject::destroyed, this, nullptr);
        }
    }
}

// The pointer leads into entries_, so don't keep it across an insertion or removal there.
StackView::Entry* StackView::entryFor(QWidget* view) {
    auto it =
        std::find_if(entries_.begin(), entries_.end(), [view](const Entry& e) { return e.view == view; });
    return it == entries_.end() ? nullptr : &*it;
}

const StackView::Entry* StackView::entryFor(QWidget* view) const {
    return const_cast<StackView*>(this)->entryFor(view);
}

void StackView::addArrangedSubview(QWidget* view) {
    insertArrangedSubview(view, int(arranged_.size()));
}

// Also moves a view that is already arranged; its entry stays, and with it its custom spacing and
// visibility priority.
void StackView::insertArrangedSubview(QWidget* view, int index) {
    if (!view || view == this)
        return;
    if (entryFor(view)) {
        arranged_.erase(std::remove(arranged_.begin(), arranged_.end(), view), arranged_.end());
    } else {
        entries_.push_back(Entry{view});
        view->installEventFilter(this);
        connect(view, &QObject::destroyed, this, [this](QObject* object) { forget(object); });
    }
    // The index counts positions after the view was taken out: moving a to 2 in [a, b, c] leaves
    // [b, c] and then gives [b, c, a]. Out-of-range values go to the nearest end.
    index = std::clamp(index, 0, int(arranged_.size()));
    arranged_.insert(arranged_.begin() + index, view);
    if (view->parentWidget() != this) {
        // Read before setParent, which itself hides the widget. A widget that was never shown is
        // hidden too, but not explicitly, so it is shown below; one the caller hid on purpose
        // stays hidden.
        const bool explicitlyHidden = view->isHidden() && view->testAttribute(Qt::WA_WState_ExplicitShowHide);
        view->setParent(this);
        if (!explicitlyHidden)
            view->show();
    }
    LayoutView::of(view)->setTranslatesAutoresizingMaskIntoConstraints(false);
    rebuild();
}

// Ends the arrangement only: the parent is not changed here, so a view that is still a child of
// the stack remains one. Its entry goes, and its custom spacing with it.
void StackView::removeArrangedSubview(QWidget* view) {
    auto it = std::find(arranged_.begin(), arranged_.end(), view);
    if (it == arranged_.end())
        return;
    arranged_.erase(it);
    if (Entry* entry = entryFor(view); entry && entry->hiddenByStack)
        view->show();
    entries_.erase(
        std::remove_if(entries_.begin(), entries_.end(), [view](const Entry& e) { return e.view == view; }),
        entries_.end());
    view->removeEventFilter(this);
    disconnect(view, &QObject::destroyed, this, nullptr);
    rebuild();
}

// Runs while the object is being destroyed, so the pointer is only compared as an address.
// QPointers are already cleared when destroyed is emitted, which is why the entry is found by its
// null view.
void StackView::forget(QObject* object) {
    arranged_.erase(std::remove(arranged_.begin(), arranged_.end(), object), arranged_.end());
    entries_.erase(
        std::remove_if(entries_.begin(), entries_.end(), [](const Entry& e) { return e.view.isNull(); }),
        entries_.end());
    rebuild();
}

void StackView::setOrientation(LayoutOrientation orientation) {
    if (orientation == orientation_)
        return;
    orientation_ = orientation;
    // Until setAlignment is called the alignment follows the orientation, centring across the
    // axis. An explicit choice survives the change, and rebuild() reads it as centred if it
    // doesn't fit the new orientation.
    if (!alignmentSet_)
        alignment_ = orientation == LayoutOrientation::vertical ? A::centerX : A::centerY;
    rebuild();
}

void StackView::setAlignment(LayoutAttribute alignment) {
    alignmentSet_ = true;
    alignment_ = alignment;
    rebuild();
}

void StackView::setSpacing(double spacing) {
    spacing_ = spacing;
    rebuild();
}

void StackView::setCustomSpacing(double spacing, QWidget* afterView) {
    // A view that isn't arranged is ignored. A negative spacing returns the view to the common
    // one.
    if (Entry* entry = entryFor(afterView)) {
        entry->customSpacing = spacing;
        rebuild();
    }
}

double StackView::customSpacingAfterView(QWidget* view) const {
    const Entry* entry = entryFor(view);
    return entry ? entry->customSpacing : -1;
}

void StackView::setEdgeInsets(const QMarginsF& insets) {
    insets_ = insets;
    rebuild();
}

StackViewVisibilityPriority StackView::visibilityPriorityForView(QWidget* view) const {
    const Entry* entry = entryFor(view);
    return entry ? entry->visibility : StackViewVisibilityPriorityNotVisible;
}

void StackView::setVisibilityPriority(StackViewVisibilityPriority priority, QWidget* view) {
    Entry* entry = entryFor(view);
    if (!entry)
        return;
    // The layout compares this only with NotVisible: any priority above it keeps the view in the
    // stack, subject to the hidden-view rule of isDetached().
    entry->visibility = priority;
    rebuild();
}

// A detached view gets no constraints from the stack, and its neighbours close up. Views the stack
// doesn't know count as detached.
bool StackView::isDetached(QWidget* view) const {
    const Entry* entry = entryFor(view);
    if (!entry || entry->visibility <= StackViewVisibilityPriorityNotVisible)
        return true;
    // isHidden() reflects the widget's own state, so children of a stack that isn't on screen yet
    // are not taken for hidden. With detachesHidden_ off, a hidden view keeps its place.
    return detachesHidden_ && view->isHidden() && !entry->hiddenByStack;
}

std::vector<QWidget*> StackView::detachedViews() const {
    std::vector<QWidget*> result;
    for (QWidget* view : arranged_) {
        if (isDetached(view))
            result.push_back(view);
    }
    return result;
}

void StackView::setDetachesHiddenViews(bool detaches) {
    detachesHidden_ = detaches;
    rebuild();
}

LayoutPriority StackView::huggingPriority(LayoutOrientation orientation) const {
    return orientation == LayoutOrientation::horizontal ? huggingHorizontal_ : huggingVertical_;
}

// The same value plays two parts: the horizontal priority acts along the axis of a horizontal
// stack and across that of a vertical one.
void StackView::setHuggingPriority(LayoutPriority priority, LayoutOrientation orientation) {
    (orientation == LayoutOrientation::horizontal ? huggingHorizontal_ : huggingVertical_) = priority;
    rebuild();
}

bool StackView::eventFilter(QObject* watched, QEvent* event) {
    // rebuild() hides and shows views itself, and the resulting events would otherwise start it
    // again from within.
    if (rebuilding_)
        return false;
    auto* view = qobject_cast<QWidget*>(watched);
    if (!view || !entryFor(view))
        return false;
    switch (event->type()) {
    // The ToParent events report a view's own hiding or showing, so hiding the whole window
    // doesn't trigger a rebuild.
    case QEvent::HideToParent:
    case QEvent::ShowToParent:
        if (detachesHidden_)
            rebuild();
        break;
    case QEvent::ParentChange:
        // insertArrangedSubview() also causes this event by adopting the view, but by then the
        // parent is the stack and the view stays.
        if (view->parentWidget() != this)
            removeArrangedSubview(view);
        break;
    default:
        break;
    }
    return false;
}

void StackView::rebuild() {
    rebuilding_ = true;
    // Views the stack hid because their visibility priority dropped come back when it rises again.
    for (auto& entry : entries_) {
        if (!entry.view)
            continue;
        const bool notVisible = entry.visibility <= StackViewVisibilityPriorityNotVisible;
        // A view the caller had already hidden isn't marked, so raising its priority later won't
        // show it against the caller's wish.
        if (notVisible && !entry.view->isHidden()) {
            entry.view->hide();
            entry.hiddenByStack = true;
        } else if (!notVisible && entry.hiddenByStack) {
            entry.hiddenByStack = false;
            entry.view->show();
        }
    }

    const bool vertical = orientation_ == LayoutOrientation::vertical;
    const A start = vertical ? A::top : A::leading;
    const A end = vertical ? A::bottom : A::trailing;
    const A crossStart = vertical ? A::leading : A::top;
    const A crossEnd = vertical ? A::trailing : A::bottom;
    const A crossCenter = vertical ? A::centerX : A::centerY;
    const double startInset = vertical ? insets_.top() : insets_.left();
    const double endInset = vertical ? insets_.bottom() : insets_.right();
    const double crossStartInset = vertical ? insets_.left() : insets_.top();
    const double crossEndInset = vertical ? insets_.right() : insets_.bottom();
    const LayoutPriority axisHugging = huggingPriority(orientation_);
    const LayoutPriority crossHugging =
        huggingPriority(vertical ? LayoutOrientation::horizontal : LayoutOrientation::vertical);

    // The alignment, read for this orientation.
    enum class Align { start, center, end, fill, firstBaseline, lastBaseline } align = Align::center;
    // An alignment that belongs to the other orientation falls back to centre. With leading, a
    // vertical stack compares true with true and gets start, while a horizontal one compares false
    // with true and gets centre; top works the other way round.
    switch (alignment_) {
    case A::left:
    case A::leading:
    case A::top:
        align = (vertical == (alignment_ != A::top)) ? Align::start : Align::center;
        break;
    case A::right:
    case A::trailing:
    case A::bottom:
        align = (vertical == (alignment_ != A::bottom)) ? Align::end : Align::center;
        break;
    case A::width:
    case A::height:
        align = (vertical == (alignment_ == A::width)) ? Align::fill : Align::center;
        break;
    case A::firstBaseline:
        align = vertical ? Align::center : Align::firstBaseline;
        break;
    case A::lastBaseline:
        align = vertical ? Align::center : Align::lastBaseline;
        break;
    default:
        break;
    }

    std::vector<QWidget*> shown;
    for (QWidget* view : arranged_) {
        if (!isDetached(view))
            shown.push_back(view);
    }

    std::vector<LayoutConstraintPtr> constraints;
    auto add = [&](LayoutConstraintPtr constraint, const char* identifier) {
        constraint->setIdentifier(identifier);
        constraints.push_back(std::move(constraint));
    };
    // With no views to span the stack, its size is drawn to the insets alone: insets of 8 and 8
    // give 16.
    if (shown.empty()) {
        const A axisSize = vertical ? A::height : A::width;
        const A crossSize = vertical ? A::width : A::height;
        add(relate(this, axisSize, R::equal, nullptr, A::notAnAttribute, startInset + endInset, axisHugging),
            "stack-empty");
        add(relate(this, crossSize, R::equal, nullptr, A::notAnAttribute, crossStartInset + crossEndInset,
                   crossHugging),
            "stack-empty");
    }
    for (size_t i = 0; i < shown.size(); ++i) {
        QWidget* view = shown[i];
        if (i == 0) {
            add(relate(view, start, R::equal, this, start, startInset), "stack-start");
        } else {
            // The spacing comes from the previous shown view, so a detached view's custom spacing
            // drops out. With a common spacing of 8 and b detached in [a, b, c], c starts 8 after
            // a whatever b asks for.
            const double custom = entryFor(shown[i - 1])->customSpacing;
            add(relate(view, start, R::equal, shown[i - 1], end, custom >= 0 ? custom : spacing_),
                "stack-spacing");
        }
        if (i + 1 == shown.size()) {
            // The required inequality keeps the last view inside the inset, while the equality at
            // hugging priority draws the two edges together. Where stronger constraints make the
            // stack larger, the gap is left at the end.
            add(relate(view, end, R::lessThanOrEqual, this, end, -endInset), "stack-end");
            add(relate(view, end, R::equal, this, end, -endInset, axisHugging), "stack-hugging");
        }

        const bool startFixed = align == Align::start || align == Align::fill;
        const bool endFixed = align == Align::end || align == Align::fill;
        // A side the alignment doesn't fix still gets a required inequality, so a view can't
        // extend past the inset there.
        add(relate(view, crossStart, startFixed ? R::equal : R::greaterThanOrEqual, this, crossStart,
                   crossStartInset),
            "stack-cross-start");
        add(relate(view, crossEnd, endFixed ? R::equal : R::lessThanOrEqual, this, crossEnd, -crossEndInset),
            "stack-cross-end");
        if (align == Align::center) {
            // Centres between the insets, not in the whole stack: with insets 10 and 4 in a stack
            // 100 wide, the space runs from 10 to 96 and its centre is 53, which is 50 + 3.
            add(relate(view, crossCenter, R::equal, this, crossCenter, (crossStartInset - crossEndInset) / 2),
                "stack-center");
        }
        // Sides left loose are drawn to the inset at the cross hugging priority, which lets the
        // stack close around its views without overriding stronger constraints.
        if (!startFixed)
            add(relate(view, crossStart, R::equal, this, crossStart, crossStartInset, crossHugging),
                "stack-cross-hugging");
        if (!endFixed)
            add(relate(view, crossEnd, R::equal, this, crossEnd, -crossEndInset, crossHugging),
                "stack-cross-hugging");
        // The first shown view is the reference, so it gets no baseline constraint of its own;
        // only the inequalities and hugging above place it across the axis.
        if ((align == Align::firstBaseline || align == Align::lastBaseline) && i > 0) {
            const A baseline = align == Align::firstBaseline ? A::firstBaseline : A::lastBaseline;
            add(relate(view, baseline, R::equal, shown[0], baseline, 0), "stack-baseline");
        }
    }
    // rebuilding_ is cleared after this call, so view events arriving during the hand-over are
    // ignored too.
    LayoutView::of(this)->setContainerLayout(std::move(constraints), {});
    rebuilding_ = false;
}
