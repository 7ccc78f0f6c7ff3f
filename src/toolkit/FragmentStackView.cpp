/*
 * Sets up a vertical, left-aligned stack and manages the fragments in it. Each of the three adding
 * methods arranges the fragment before calling its install, so an override can rely on its
 * position in the stack. Hiding and showing change only the visibility priority, so a hidden
 * fragment keeps its place in the order. Painting runs from paintEvent through the virtual draw,
 * which a subclass can replace.
 */
#include "toolkit/FragmentStackView.h"

#include "toolkit/FragmentWall.h"

#include "platform/core/Log.h"
#include "platform/layout/LayoutView.h"
#include "platform/qt/ColorConversion.h"

#include <QPaintEvent>
#include <QPainter>

#include <algorithm>

FragmentStackView::FragmentStackView(QWidget* parent)
    : StackView(parent) {
    LayoutView::of(this)->setTranslatesAutoresizingMaskIntoConstraints(false);
    // Fragments lie one above another.
    setOrientation(LayoutOrientation::vertical);
    setAlignment(LayoutAttribute::left);
}

void FragmentStackView::initWithCoder() {
    fatal("init(coder:) has not been implemented");
}

// Keeps the stored flag and the layout view's flipped state equal; setting one alone would let
// isFlipped() disagree with the layout.
void FragmentStackView::setInheritsFlipped(bool value) {
    m_inheritsFlipped = value;
    LayoutView::of(this)->setFlipped(value);
}

void FragmentStackView::hugContent() {
    // The view's own hugging, and the stack's hold on its arranged views,
    // which is what makes the stack as tall as its visible fragments.
    LayoutView::of(this)->setContentHuggingPriority(LayoutPriorityDefaultHigh, LayoutOrientation::vertical);
    setHuggingPriority(LayoutPriorityDefaultHigh, LayoutOrientation::vertical);
}

void FragmentStackView::addFragment(FragmentWall* fragment) {
    addArrangedSubview(fragment);
    fragment->install(*this);
}

void FragmentStackView::insertFragmentAtTop(FragmentWall* fragment) {
    insertArrangedSubview(fragment, 0);
    fragment->install(*this);
}

void FragmentStackView::insertFragmentAsSecondLast(FragmentWall* fragment) {
    const int count = int(arrangedSubviews().size());
    // With four arranged views the index is 2; with two or fewer it is clamped to 0, the top.
    insertArrangedSubview(fragment, std::max(count - 2, 0));
    fragment->install(*this);
}

void FragmentStackView::hideFragment(QWidget* fragment) {
    setVisibilityPriority(StackViewVisibilityPriorityNotVisible, fragment);
}

void FragmentStackView::showFragment(QWidget* fragment) {
    setVisibilityPriority(StackViewVisibilityPriorityMustHold, fragment);
}

void FragmentStackView::draw(QPainter& painter, const QRectF&) {
    const QRectF bounds(QPointF(0, 0), QSizeF(size()));
    // The closure wins over the colour, and with neither set nothing is painted. Both get the full
    // bounds instead of the dirty rectangle, so a partial repaint yields the same picture.
    if (backgroundDrawingFunc)
        backgroundDrawingFunc(painter, bounds);
    else if (backgroundColor)
        painter.fillRect(bounds, toQColor(*backgroundColor));
}

void FragmentStackView::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    draw(painter, QRectF(event->rect()));
}
