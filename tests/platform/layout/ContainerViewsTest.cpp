/*
 * Lays out small widget trees in a 400 × 300 window and compares the resulting frames with numbers
 * that can be worked out by hand, for stack, grid, tab and scrolling containers. A test builds its
 * container, puts it into a Window either at the corner, where the content decides the size, or
 * filling the window, and then calls layout(). Changes made afterwards show up in the frames after
 * another layout(), which is why the tests alternate between changing, laying out and checking.
 * The expected values also pin down default spacings and alignments that the tests leave unset.
 */
#include "platform/layout/ClippingView.h"
#include "platform/layout/GridView.h"
#include "platform/layout/LayoutConstraint.h"
#include "platform/layout/LayoutView.h"
#include "platform/layout/ScrollingView.h"
#include "platform/layout/StackView.h"
#include "platform/layout/TabView.h"

#include <QScrollBar>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>

namespace {

using A = LayoutAttribute;
using R = LayoutRelation;

// Shortens the lookup of the layout side of a widget, where constraints, fitting size and
// ambiguity are kept apart from the QWidget itself.
LayoutView* L(QWidget* widget) {
    return LayoutView::of(widget);
}

// A view of a fixed size, made by constraints.
QWidget* box(double width, double height, QWidget* parent = nullptr) {
    auto* view = new QWidget(parent);
    // Turned off so that the two constraints below, and not the widget's current geometry, give
    // the size.
    L(view)->setTranslatesAutoresizingMaskIntoConstraints(false);
    L(view)->addConstraints({LayoutConstraint::create(view, A::width, R::equal, width),
                             LayoutConstraint::create(view, A::height, R::equal, height)});
    return view;
}

// A 400 × 300 window holding `content` at its top-left corner (its size left to the content),
// or filling the window.
struct Window {
    std::unique_ptr<QWidget> root = std::make_unique<QWidget>();

    Window() { root->resize(400, 300); }
    void holdAtCorner(QWidget* content) {
        // The parent takes ownership, so content made with a bare new is deleted together with
        // root.
        content->setParent(root.get());
        L(content)->setTranslatesAutoresizingMaskIntoConstraints(false);
        L(root.get())
            ->addConstraints({LayoutConstraint::create(content, A::left, R::equal, root.get(), A::left, 1, 0),
                              LayoutConstraint::create(content, A::top, R::equal, root.get(), A::top, 1, 0)});
    }
    void fill(QWidget* content) {
        // The corner pins left and top; adding right and bottom fixes all four edges, so the
        // content's size follows the window and no longer its own content.
        holdAtCorner(content);
        L(root.get())
            ->addConstraints(
                {LayoutConstraint::create(content, A::right, R::equal, root.get(), A::right, 1, 0),
                 LayoutConstraint::create(content, A::bottom, R::equal, root.get(), A::bottom, 1, 0)});
    }
    void layout() { L(root.get())->layoutSubtreeIfNeeded(); }
};

TEST(StackViewTest, VerticalStackLinesUpViewsAndHugsThem) {
    Window w;
    auto* stack = new StackView;
    stack->setOrientation(LayoutOrientation::vertical);
    // Checked before it is changed: a vertical stack centres its views unless told otherwise.
    EXPECT_EQ(stack->alignment(), A::centerX);
    stack->setAlignment(A::left);
    stack->setEdgeInsets(QMarginsF(10, 5, 10, 5));
    QWidget* first = box(100, 20);
    QWidget* second = box(50, 30);
    QWidget* third = box(70, 10);
    stack->addArrangedSubview(first);
    stack->addArrangedSubview(second);
    stack->addArrangedSubview(third);
    EXPECT_EQ(first->parentWidget(), stack);
    w.holdAtCorner(stack);
    w.layout();
    // The left inset gives x = 10 and the top inset y = 5. The next views follow after the default
    // spacing of 8: 5 + 20 + 8 = 33, then 33 + 30 + 8 = 71.
    EXPECT_EQ(first->geometry(), QRect(10, 5, 100, 20));
    EXPECT_EQ(second->geometry(), QRect(10, 33, 50, 30));
    EXPECT_EQ(third->geometry(), QRect(10, 71, 70, 10));
    // The widest view decides the width, 10 + 100 + 10 = 120; the height is 71 + 10 + 5 = 86.
    EXPECT_EQ(stack->geometry(), QRect(0, 0, 120, 86));
    EXPECT_EQ(L(stack)->fittingSize(), QSizeF(120, 86));
    EXPECT_FALSE(L(second)->hasAmbiguousLayout());
    EXPECT_FALSE(L(stack)->hasAmbiguousLayout());
    // Internal constraints are not listed with the installed ones.
    EXPECT_TRUE(L(stack)->constraints().empty());
    // The stack's own constraints still show up here, although constraints() leaves them out.
    EXPECT_FALSE(L(second)->constraintsAffectingLayout(LayoutOrientation::vertical).empty());

    // Visibility priority 0 detaches a view and closes the gap; 1000 brings it back.
    stack->setVisibilityPriority(StackViewVisibilityPriorityNotVisible, first);
    w.layout();
    EXPECT_TRUE(first->isHidden());
    EXPECT_EQ(stack->detachedViews(), std::vector<QWidget*>{first});
    EXPECT_EQ(second->geometry(), QRect(10, 5, 50, 30));
    // Two views and one gap are left: 5 + 30 + 8 + 10 + 5 = 58. The detached view still counts as
    // arranged, so it can return to its old place.
    EXPECT_EQ(stack->height(), 58);
    EXPECT_EQ(stack->arrangedSubviews().size(), 3u);
    stack->setVisibilityPriority(StackViewVisibilityPriorityMustHold, first);
    w.layout();
    EXPECT_FALSE(first->isHidden());
    EXPECT_EQ(second->geometry(), QRect(10, 33, 50, 30));

    // A hidden view is detached; a custom spacing replaces the stack's after its view.
    second->hide();
    stack->setCustomSpacing(2, first);
    w.layout();
    // With second out of the line, third follows first at the custom spacing: 5 + 20 + 2 = 27.
    EXPECT_EQ(third->geometry(), QRect(10, 27, 70, 10));
    second->show();
    w.layout();
    EXPECT_EQ(second->geometry(), QRect(10, 27, 50, 30));

    // Removing leaves it a subview, out of the line.
    stack->removeArrangedSubview(second);
    w.layout();
    EXPECT_EQ(second->parentWidget(), stack);
    // The custom spacing belongs to first, not to the removed view, so third again lands at 27.
    EXPECT_EQ(third->geometry(), QRect(10, 27, 70, 10));
}

TEST(StackViewTest, AlignmentTable) {
    struct Case {
        LayoutOrientation orientation;
        A alignment;
        QRect small;
    };
    // A 20 × 20 view next to a 60 × 40 one.
    const Case cases[] = {
        {LayoutOrientation::horizontal, A::centerY, QRect(68, 10, 20, 20)},
        {LayoutOrientation::horizontal, A::top, QRect(68, 0, 20, 20)},
        {LayoutOrientation::horizontal, A::bottom, QRect(68, 20, 20, 20)},
        {LayoutOrientation::vertical, A::centerX, QRect(20, 48, 20, 20)},
        {LayoutOrientation::vertical, A::trailing, QRect(40, 48, 20, 20)},
        {LayoutOrientation::vertical, A::right, QRect(40, 48, 20, 20)},
    };
    // The small view comes second, so along the stack it starts after the big one and the default
    // spacing: 60 + 8 = 68 or 40 + 8 = 48. Across, centring gives (40 - 20) / 2 = 10 or (60 - 20)
    // / 2 = 20, and the far edge gives 40 - 20 = 20 or 60 - 20 = 40.
    for (const auto& c : cases) {
        Window w;
        auto* stack = new StackView;
        stack->setOrientation(c.orientation);
        stack->setAlignment(c.alignment);
        QWidget* big = box(60, 40);
        QWidget* small = box(20, 20);
        stack->addArrangedSubview(big);
        stack->addArrangedSubview(small);
        w.holdAtCorner(stack);
        w.layout();
        EXPECT_EQ(small->geometry(), c.small) << layoutAttributeName(c.alignment);
        EXPECT_EQ(big->pos(), QPoint(0, 0)) << layoutAttributeName(c.alignment);
    }
    // Fill stretches across: here the stack is as wide as the window.
    Window w;
    auto* stack = new StackView;
    stack->setOrientation(LayoutOrientation::vertical);
    // A dimension instead of an edge or centre as the alignment selects filling.
    stack->setAlignment(A::width);
    auto* stretchy = new QWidget;
    L(stretchy)->setTranslatesAutoresizingMaskIntoConstraints(false);
    // Only the height is fixed; a width constraint here would compete with the stretching.
    L(stretchy)->addConstraint(LayoutConstraint::create(stretchy, A::height, R::equal, 10));
    stack->addArrangedSubview(stretchy);
    w.fill(stack);
    w.layout();
    EXPECT_EQ(stretchy->geometry(), QRect(0, 0, 400, 10));
}

TEST(StackViewTest, StackHuggingDecidesWhoStretches) {
    // A vertical stack pinned to the window's top and bottom: at hugging 250 it stretches past its
    // views; the views stay packed at the top.
    Window w;
    auto* stack = new StackView;
    stack->setOrientation(LayoutOrientation::vertical);
    QWidget* view = box(10, 10);
    stack->addArrangedSubview(view);
    w.fill(stack);
    w.layout();
    EXPECT_EQ(stack->height(), 300);
    // The default centring puts the view at (400 - 10) / 2 = 195, and the 290 spare points stay
    // below it.
    EXPECT_EQ(view->geometry(), QRect(195, 0, 10, 10));
    // An empty stack hugs its insets.
    Window empty;
    auto* none = new StackView;
    none->setEdgeInsets(QMarginsF(1, 2, 3, 4));
    empty.holdAtCorner(none);
    empty.layout();
    // QMarginsF takes left, top, right, bottom, so the width is 1 + 3 and the height 2 + 4.
    EXPECT_EQ(none->size(), QSize(4, 6));
}

TEST(GridViewTest, RowsAndColumnsTakeTheirLargestContent) {
    Window w;
    QWidget* a = box(40, 10);
    QWidget* b = box(20, 20);
    QWidget* c = box(60, 10);
    QWidget* d = box(10, 30);
    auto* grid = new GridView({{a, b}, {c, d}});
    grid->setColumnSpacing(6);
    grid->setRowSpacing(4);
    EXPECT_EQ(grid->numberOfRows(), 2);
    EXPECT_EQ(grid->numberOfColumns(), 2);
    // cellAt takes the column first and then the row, the reverse of the nested lists given to the
    // constructor.
    EXPECT_EQ(grid->cellForView(d), grid->cellAt(1, 1));
    EXPECT_EQ(grid->cellAt(1, 1)->row(), grid->rowAtIndex(1));
    w.holdAtCorner(grid);
    w.layout();
    // Columns are 60 and 20 wide, rows 20 and 30 high. The second column therefore starts at 60 +
    // 6 = 66 and the second row at 20 + 4 = 24, for a total of 86 × 54.
    EXPECT_EQ(a->geometry(), QRect(0, 0, 40, 10));
    EXPECT_EQ(b->geometry(), QRect(66, 0, 20, 20));
    EXPECT_EQ(c->geometry(), QRect(0, 24, 60, 10));
    EXPECT_EQ(d->geometry(), QRect(66, 24, 10, 30));
    EXPECT_EQ(grid->size(), QSize(86, 54));
    EXPECT_EQ(L(grid)->fittingSize(), QSizeF(86, 54));
    EXPECT_FALSE(L(a)->hasAmbiguousLayout());

    // Placements: cell, then row or column, then grid.
    grid->columnAtIndex(1)->setXPlacement(GridCellPlacement::trailing);
    grid->rowAtIndex(0)->setYPlacement(GridCellPlacement::bottom);
    // This is the cell of b, and the next line sets that of c. Both views are as wide as their
    // columns, so neither moves sideways.
    grid->cellAt(1, 0)->setXPlacement(GridCellPlacement::center);
    grid->cellAt(0, 1)->setXPlacement(GridCellPlacement::fill);
    grid->setYPlacement(GridCellPlacement::center);
    w.layout();
    // The row's bottom placement wins over the grid's centring: y = 20 - 10 = 10.
    EXPECT_EQ(a->geometry(), QRect(0, 10, 40, 10));
    EXPECT_EQ(b->geometry(), QRect(66, 0, 20, 20));
    // Trailing in the second column: 66 + 20 - 10 = 76.
    EXPECT_EQ(d->geometry(), QRect(76, 24, 10, 30));
    // Nothing closer sets a vertical placement for c, so the grid's centring applies: 24 + (30 -
    // 10) / 2 = 34.
    EXPECT_EQ(c->geometry(), QRect(0, 34, 60, 10));

    // An explicit row height and padding.
    grid->rowAtIndex(1)->setHeight(50);
    grid->rowAtIndex(1)->setTopPadding(2);
    w.layout();
    // Padding is added to the explicit height, so the row takes 2 + 50 = 52.
    EXPECT_EQ(grid->height(), 20 + 4 + 52);
    // The view is centred in the 50 below the padding: (50 - 30) / 2 = 10.
    EXPECT_EQ(d->geometry(), QRect(76, 24 + 2 + 10, 10, 30));

    // A hidden row takes neither height nor spacing.
    grid->rowAtIndex(0)->setHidden(true);
    w.layout();
    EXPECT_TRUE(a->isHidden());
    EXPECT_EQ(grid->height(), 52);
    grid->rowAtIndex(0)->setHidden(false);
    w.layout();
    EXPECT_FALSE(a->isHidden());
}

TEST(GridViewTest, MergedCellsSpanTheirBlock) {
    Window w;
    QWidget* a = box(40, 10);
    QWidget* b = box(20, 10);
    QWidget* wide = box(100, 10);
    QWidget* covered = box(5, 5);
    auto* grid = new GridView;
    grid->addRow({a, b});
    grid->addRow({wide, covered});
    // The first range is columns and the second rows, each as start and length: columns 0 and 1 of
    // row 1.
    grid->mergeCells(GridRange{0, 2}, GridRange{1, 1});
    EXPECT_TRUE(grid->cellAt(1, 1)->isMerged());
    EXPECT_EQ(grid->cellAt(1, 1)->headOfMergedCell(), grid->cellAt(0, 1));
    w.holdAtCorner(grid);
    w.layout();
    // The head cell's view stands for the whole block, so the view in the covered cell is hidden.
    EXPECT_TRUE(covered->isHidden());
    // The first row is 10 high and the default row spacing is 6.
    EXPECT_EQ(wide->geometry(), QRect(0, 16, 100, 10));
    EXPECT_EQ(grid->width(), 100);
    EXPECT_EQ(a->pos(), QPoint(0, 0));
    // The last column takes the extra width the merged view needs.
    EXPECT_EQ(b->x(), 46);
    EXPECT_EQ(grid->cellAt(1, 0)->column(), grid->columnAtIndex(1));
    // Centred in the block.
    grid->cellAt(0, 1)->setXPlacement(GridCellPlacement::center);
    grid->mergeCells(GridRange{0, 2}, GridRange{1, 1});
    w.layout();
    // Centring changes nothing, as the view is exactly as wide as its block.
    EXPECT_EQ(wide->x(), 0);
    // Rows added with more views add columns; shorter rows have empty cells.
    grid->addRow({box(1, 1), box(1, 1), box(1, 1)});
    EXPECT_EQ(grid->numberOfColumns(), 3);
    EXPECT_EQ(grid->cellAt(2, 0)->contentView(), nullptr);
    grid->removeRow(2);
    EXPECT_EQ(grid->numberOfRows(), 2);
    // A content view that goes empties its cell.
    delete b;
    // The cell has to let go of the deleted widget, as the next layout goes through the grid
    // again.
    EXPECT_EQ(grid->cellAt(1, 0)->contentView(), nullptr);
    w.layout();
    EXPECT_EQ(a->pos(), QPoint(0, 0));
}

TEST(TabViewTest, SelectedPageFillsTheTabView) {
    Window w;
    auto* tabs = new TabView;
    auto first = std::make_unique<TabViewItem>("Stretches");
    auto* firstPage = new QWidget;
    first->setView(firstPage);
    auto second = std::make_unique<TabViewItem>("Tips");
    auto* secondPage = new QWidget;
    auto* inner = box(10, 10, secondPage);
    L(secondPage)
        ->addConstraint(LayoutConstraint::create(inner, A::right, R::equal, secondPage, A::right, 1, -5));
    L(secondPage)->addConstraint(LayoutConstraint::create(inner, A::top, R::equal, secondPage, A::top, 1, 5));
    second->setView(secondPage);
    tabs->addTabViewItem(std::move(first));
    tabs->addTabViewItem(std::move(second));
    w.fill(tabs);
    w.layout();
    EXPECT_EQ(tabs->selectedTabViewItem()->identifier(), "Stretches");
    EXPECT_EQ(firstPage->parentWidget(), tabs);
    EXPECT_EQ(firstPage->geometry(), QRect(0, 0, 400, 300));
    // A page that is not selected has no parent widget; selecting it puts it into the tab view and
    // takes the previous page out.
    EXPECT_EQ(secondPage->parentWidget(), nullptr);

    std::string changed;
    // Set after both items were added, so the string records just the selection changes that
    // follow.
    tabs->onSelectionChanged = [&](TabViewItem* item) { changed = item->identifier(); };
    tabs->selectTabViewItemWithIdentifier("Tips");
    w.layout();
    EXPECT_EQ(changed, "Tips");
    EXPECT_EQ(firstPage->parentWidget(), nullptr);
    EXPECT_EQ(secondPage->geometry(), QRect(0, 0, 400, 300));
    // The page's own constraints are solved inside the tab view: x = 400 - 5 - 10 = 385.
    EXPECT_EQ(inner->geometry(), QRect(385, 5, 10, 10));
    // An unknown identifier leaves the selection as it is.
    tabs->selectTabViewItemWithIdentifier("Missing");
    EXPECT_EQ(tabs->selectedTabViewItem()->identifier(), "Tips");
    EXPECT_EQ(tabs->indexOfTabViewItemWithIdentifier("Stretches"), 0);
    // Removing the selected item hands it back to the caller, and the selection moves to the item
    // that is left.
    auto removed = tabs->removeTabViewItem(tabs->selectedTabViewItem());
    ASSERT_TRUE(removed);
    EXPECT_EQ(tabs->selectedTabViewItem()->identifier(), "Stretches");
    w.layout();
    EXPECT_EQ(firstPage->geometry(), QRect(0, 0, 400, 300));
}

TEST(ScrollingViewTest, FlippedClipScrollsByItsOrigin) {
    Window w;
    auto* scroll = new ScrollingView;
    auto* clip = new ClippingView;
    clip->setFlipped(true);
    scroll->setContentView(clip);
    EXPECT_EQ(scroll->contentView(), clip);
    auto* document = new QWidget;
    // This document gets its size from plain geometry; the unflipped test below uses constraints
    // instead.
    document->setGeometry(0, 0, 300, 400);
    scroll->setDocumentView(document);
    scroll->setHasVerticalScroller(true);
    w.holdAtCorner(scroll);
    L(w.root.get())
        ->addConstraints({LayoutConstraint::create(scroll, A::width, R::equal, 100),
                          LayoutConstraint::create(scroll, A::height, R::equal, 100)});
    w.layout();
    EXPECT_EQ(clip->geometry(), QRect(0, 0, 100, 100));
    EXPECT_EQ(document->geometry(), QRect(0, 0, 300, 400));
    EXPECT_TRUE(scroll->verticalScroller()->isVisibleTo(scroll));
    // The scroller's range is the part of the document that does not fit: 400 - 100 = 300.
    EXPECT_EQ(scroll->verticalScroller()->maximum(), 300);

    scroll->scrollToPoint(QPointF(20, 50));
    // Scrolling moves the widget by the negated origin, while the layout frame checked next stays
    // unscrolled.
    EXPECT_EQ(document->geometry(), QRect(-20, -50, 300, 400));
    EXPECT_EQ(L(document)->frame(), QRectF(0, 0, 300, 400));
    EXPECT_EQ(scroll->documentVisibleRect(), QRectF(20, 50, 100, 100));
    EXPECT_EQ(scroll->verticalScroller()->value(), 50);
    // The origin is clamped to what the document allows: x from 0 to 300 - 100 = 200, y from 0 to
    // 300.
    EXPECT_EQ(clip->constrainedOrigin(QPointF(-5, 1000)), QPointF(0, 300));
    // The link works in both directions: moving the scroller scrolls the document too.
    scroll->verticalScroller()->setValue(120);
    EXPECT_EQ(document->y(), -120);
}

TEST(ScrollingViewTest, UnflippedClipCountsTheOriginUp) {
    Window w;
    auto* scroll = new ScrollingView;
    auto* document = box(100, 400);
    scroll->setDocumentView(document);
    L(scroll->contentView())
        ->addConstraints(
            {LayoutConstraint::create(document, A::top, R::equal, scroll->contentView(), A::top, 1, 0),
             LayoutConstraint::create(document, A::left, R::equal, scroll->contentView(), A::left, 1, 0)});
    w.holdAtCorner(scroll);
    L(w.root.get())
        ->addConstraints({LayoutConstraint::create(scroll, A::width, R::equal, 100),
                          LayoutConstraint::create(scroll, A::height, R::equal, 100)});
    w.layout();
    EXPECT_FALSE(scroll->contentView()->isFlipped());
    // Here y counts up from the clip's lower edge. The document's top is level with the clip's top
    // at 100, so its bottom lies at 100 - 400 = -300.
    EXPECT_EQ(scroll->contentView()->documentRect(), QRectF(0, -300, 100, 400));
    EXPECT_EQ(document->y(), 0);
    // Measured from the document's bottom, the visible top part starts at 400 - 100 = 300.
    EXPECT_EQ(scroll->documentVisibleRect(), QRectF(0, 300, 100, 100));
    // The bottom of the document.
    scroll->scrollToPoint(QPointF(0, -300));
    EXPECT_EQ(document->y(), -300);
    EXPECT_EQ(scroll->documentVisibleRect(), QRectF(0, 0, 100, 100));
    // The highest origin shows the top of the document, -300 + 400 - 100 = 0, so 50 is clamped to
    // it.
    EXPECT_EQ(scroll->contentView()->constrainedOrigin(QPointF(0, 50)), QPointF(0, 0));
}

} // namespace
