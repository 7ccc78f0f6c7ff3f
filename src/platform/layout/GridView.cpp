/*
 * Turns a table of cells into layout constraints. Rows, columns and cells live in parallel
 * containers, so an edit updates them together before it calls invalidate(). That leads to
 * rebuild(), which computes the constraints and guides afresh and hands them to the grid's
 * LayoutView. The rebuilding_ flag holds rebuilds back during bulk construction, destruction and a
 * rebuild itself. Content views join through adopt(), which watches them for reparenting and
 * destruction, and forget() empties their cells when either happens.
 */
#include "platform/layout/GridView.h"

#include "platform/layout/LayoutConstraint.h"
#include "platform/layout/LayoutGuide.h"
#include "platform/layout/LayoutView.h"

#include <QEvent>

#include <algorithm>

namespace {

using A = LayoutAttribute;
using R = LayoutRelation;
using Item = LayoutConstraint::Item;

LayoutConstraintPtr relate(Item a, A aa, R relation, Item b, A ba, double constant,
                           LayoutPriority priority = LayoutPriorityRequired) {
    auto constraint = LayoutConstraint::create(a, aa, relation, b, ba, 1.0, constant);
    constraint->setPriority(priority);
    return constraint;
}

// Takes the first value that isn't inherited, from the most specific to the most general: an
// inherited cell in a centered column of a leading grid gives center. A value of none also ends
// the search, so it blocks the outer settings.
GridCellPlacement resolve(GridCellPlacement first, GridCellPlacement second, GridCellPlacement third,
                          GridCellPlacement fallback) {
    for (GridCellPlacement placement : {first, second, third}) {
        if (placement != GridCellPlacement::inherited)
            return placement;
    }
    return fallback;
}

} // namespace

GridView::GridView(QWidget* parent)
    : QWidget(parent) {
    LayoutView::of(this);
}

GridView::GridView(const std::vector<std::vector<QWidget*>>& rows, QWidget* parent)
    : GridView(parent) {
    // With the flag up, addRow() changes the tables without laying out, so ten rows cost one
    // rebuild instead of ten.
    rebuilding_ = true;
    for (const auto& row : rows)
        addRow(row);
    rebuilding_ = false;
    rebuild();
}

// The child views outlive this body: ~QWidget deletes them after cells_ is gone. Their destroyed
// signal must be cut here, or forget() would run over cells that no longer exist.
GridView::~GridView() {
    rebuilding_ = true;
    for (const auto& row : cells_) {
        for (const auto& cell : row) {
            if (cell->contentView_) {
                cell->contentView_->removeEventFilter(this);
                disconnect(cell->contentView_, &QObject::destroyed, this, nullptr);
            }
        }
    }
}

GridViewRow* GridView::rowAtIndex(int index) const {
    return index >= 0 && index < numberOfRows() ? rows_[size_t(index)].get() : nullptr;
}

GridViewColumn* GridView::columnAtIndex(int index) const {
    return index >= 0 && index < numberOfColumns() ? columns_[size_t(index)].get() : nullptr;
}

int GridView::indexOfRow(const GridViewRow* row) const {
    for (size_t i = 0; i < rows_.size(); ++i) {
        if (rows_[i].get() == row)
            return int(i);
    }
    return -1;
}

int GridView::indexOfColumn(const GridViewColumn* column) const {
    for (size_t i = 0; i < columns_.size(); ++i) {
        if (columns_[i].get() == column)
            return int(i);
    }
    return -1;
}

GridViewCell* GridView::cellAt(int column, int row) const {
    if (row < 0 || row >= numberOfRows() || column < 0 || column >= numberOfColumns())
        return nullptr;
    return cells_[size_t(row)][size_t(column)].get();
}

GridViewCell* GridView::cellForView(const QWidget* view) const {
    for (const auto& row : cells_) {
        for (const auto& cell : row) {
            // The null test keeps a null view from matching the first empty cell.
            if (view && cell->contentView_ == view)
                return cell.get();
        }
    }
    return nullptr;
}

int GridView::rowOfCell(const GridViewCell* cell) const {
    for (size_t r = 0; r < cells_.size(); ++r) {
        for (const auto& c : cells_[r]) {
            if (c.get() == cell)
                return int(r);
        }
    }
    return -1;
}

int GridView::columnOfCell(const GridViewCell* cell) const {
    for (const auto& row : cells_) {
        for (size_t c = 0; c < row.size(); ++c) {
            if (row[c].get() == cell)
                return int(c);
        }
    }
    return -1;
}

void GridView::adopt(QWidget* view) {
    if (view->parentWidget() != this) {
        // Read before setParent(), which hides the widget. A view that was merely not shown yet is
        // shown in the grid, while one the caller hid with hide() stays hidden.
        const bool explicitlyHidden = view->isHidden() && view->testAttribute(Qt::WA_WState_ExplicitShowHide);
        view->setParent(this);
        if (!explicitlyHidden)
            view->show();
    }
    LayoutView::of(view)->setTranslatesAutoresizingMaskIntoConstraints(false);
    view->installEventFilter(this);
    // Dropping an earlier connection first keeps a view adopted twice from reporting its
    // destruction twice.
    disconnect(view, &QObject::destroyed, this, nullptr);
    connect(view, &QObject::destroyed, this, [this](QObject* object) { forget(object); });
}

// Empties the cell without touching the view. It takes a QObject because destroyed is emitted when
// the QWidget part is already gone, so the pointer is good for comparing and nothing more.
void GridView::forget(QObject* view) {
    for (auto& row : cells_) {
        for (auto& cell : row) {
            if (cell->contentView_ == view)
                cell->contentView_ = nullptr;
        }
    }
    invalidate();
}

std::unique_ptr<GridViewCell> GridView::makeCell(QWidget* view) {
    auto cell = std::unique_ptr<GridViewCell>(new GridViewCell(this));
    cell->contentView_ = view;
    if (view)
        adopt(view);
    return cell;
}

GridViewRow* GridView::addRow(const std::vector<QWidget*>& views) {
    return insertRow(numberOfRows(), views);
}

GridViewRow* GridView::insertRow(int index, const std::vector<QWidget*>& views) {
    index = std::clamp(index, 0, numberOfRows());
    // Widen the grid first, so old rows get empty cells and the new row matches them: three views
    // in a two-column grid add one column.
    while (numberOfColumns() < int(views.size())) {
        columns_.push_back(std::unique_ptr<GridViewColumn>(new GridViewColumn(this)));
        for (auto& row : cells_)
            row.push_back(makeCell(nullptr));
    }
    std::vector<std::unique_ptr<GridViewCell>> cells;
    for (int c = 0; c < numberOfColumns(); ++c)
        cells.push_back(makeCell(c < int(views.size()) ? views[size_t(c)] : nullptr));
    rows_.insert(rows_.begin() + index, std::unique_ptr<GridViewRow>(new GridViewRow(this)));
    cells_.insert(cells_.begin() + index, std::move(cells));
    invalidate();
    return rows_[size_t(index)].get();
}

void GridView::removeRow(int index) {
    if (index < 0 || index >= numberOfRows())
        return;
    // A merged block that touches this row is dissolved as a whole, even when its head is in
    // another row, so that no head_ or span refers to an erased cell.
    for (auto& cell : cells_[size_t(index)])
        unmerge(cell->headOfMergedCell());
    std::vector<QWidget*> views;
    for (auto& cell : cells_[size_t(index)]) {
        if (cell->contentView_)
            views.push_back(cell->contentView_);
        cell->contentView_ = nullptr;
    }
    rows_.erase(rows_.begin() + index);
    cells_.erase(cells_.begin() + index);
    for (QWidget* view : views) {
        // Cut the signal before deleting, or forget() would start a rebuild for each view halfway
        // through the removal.
        disconnect(view, &QObject::destroyed, this, nullptr);
        delete view;
    }
    invalidate();
}

GridViewColumn* GridView::addColumn(const std::vector<QWidget*>& views) {
    return insertColumn(numberOfColumns(), views);
}

GridViewColumn* GridView::insertColumn(int index, const std::vector<QWidget*>& views) {
    index = std::clamp(index, 0, numberOfColumns());
    // Missing rows are made at the old column count; the loop below then gives old and new rows
    // alike their cell at index.
    while (numberOfRows() < int(views.size())) {
        rows_.push_back(std::unique_ptr<GridViewRow>(new GridViewRow(this)));
        std::vector<std::unique_ptr<GridViewCell>> cells;
        for (int c = 0; c < numberOfColumns(); ++c)
            cells.push_back(makeCell(nullptr));
        cells_.push_back(std::move(cells));
    }
    columns_.insert(columns_.begin() + index, std::unique_ptr<GridViewColumn>(new GridViewColumn(this)));
    for (int r = 0; r < numberOfRows(); ++r) {
        QWidget* view = r < int(views.size()) ? views[size_t(r)] : nullptr;
        cells_[size_t(r)].insert(cells_[size_t(r)].begin() + index, makeCell(view));
    }
    invalidate();
    return columns_[size_t(index)].get();
}

void GridView::removeColumn(int index) {
    if (index < 0 || index >= numberOfColumns())
        return;
    std::vector<QWidget*> views;
    for (auto& row : cells_) {
        // Unmerging goes ahead of the erase in each row. If the head sits in the first row, the
        // cells below lose their head_ before it is destroyed.
        unmerge(row[size_t(index)]->headOfMergedCell());
        if (QWidget* view = row[size_t(index)]->contentView_)
            views.push_back(view);
        row[size_t(index)]->contentView_ = nullptr;
        row.erase(row.begin() + index);
    }
    columns_.erase(columns_.begin() + index);
    for (QWidget* view : views) {
        disconnect(view, &QObject::destroyed, this, nullptr);
        delete view;
    }
    invalidate();
}

// Takes the head of a block and frees its covered cells by scanning the grid. A null or unmerged
// cell is left alone. Laying out again is up to the caller.
void GridView::unmerge(GridViewCell* head) {
    if (!head || !head->isMerged())
        return;
    for (auto& row : cells_) {
        for (auto& cell : row) {
            if (cell->head_ == head)
                cell->head_ = nullptr;
        }
    }
    head->columnSpan_ = 1;
    head->rowSpan_ = 1;
}

void GridView::mergeCells(GridRange horizontal, GridRange vertical) {
    // Clip to the grid as half-open ranges. Location -1 with length 3 covers columns 0 and 1, and
    // a range with nothing left inside changes nothing.
    const int c0 = std::max(0, horizontal.location);
    const int c1 = std::min(numberOfColumns(), horizontal.end());
    const int r0 = std::max(0, vertical.location);
    const int r1 = std::min(numberOfRows(), vertical.end());
    if (c1 <= c0 || r1 <= r0)
        return;
    // Older blocks that overlap are dissolved whole, including their cells outside the new one. A
    // one-by-one range therefore acts as an unmerge.
    for (int r = r0; r < r1; ++r) {
        for (int c = c0; c < c1; ++c)
            unmerge(cells_[size_t(r)][size_t(c)]->headOfMergedCell());
    }
    GridViewCell* head = cells_[size_t(r0)][size_t(c0)].get();
    head->columnSpan_ = c1 - c0;
    head->rowSpan_ = r1 - r0;
    for (int r = r0; r < r1; ++r) {
        for (int c = c0; c < c1; ++c) {
            GridViewCell* cell = cells_[size_t(r)][size_t(c)].get();
            if (cell != head)
                cell->head_ = head;
        }
    }
    invalidate();
}

void GridView::setRowSpacing(double spacing) {
    rowSpacing_ = spacing;
    invalidate();
}

void GridView::setColumnSpacing(double spacing) {
    columnSpacing_ = spacing;
    invalidate();
}

void GridView::setXPlacement(GridCellPlacement placement) {
    xPlacement_ = placement;
    invalidate();
}

void GridView::setYPlacement(GridCellPlacement placement) {
    yPlacement_ = placement;
    invalidate();
}

void GridView::setRowAlignment(GridRowAlignment alignment) {
    rowAlignment_ = alignment;
    invalidate();
}

void GridView::invalidate() {
    if (!rebuilding_)
        rebuild();
}

bool GridView::eventFilter(QObject* watched, QEvent* event) {
    // ParentChange arrives after the move, so parentWidget() is already the new parent. A view
    // taken elsewhere empties its cell, which keeps removeRow() and removeColumn() from deleting
    // it.
    if (!rebuilding_ && event->type() == QEvent::ParentChange && watched->isWidgetType() &&
        static_cast<QWidget*>(watched)->parentWidget() != this &&
        cellForView(static_cast<QWidget*>(watched))) {
        watched->removeEventFilter(this);
        disconnect(watched, &QObject::destroyed, this, nullptr);
        forget(watched);
    }
    return false;
}

// Works in three steps: guides for the rows and columns, constraints that place the views against
// them, then the views' visibility. The flag stays up until the end, so showing or hiding a view
// can't start a nested rebuild.
void GridView::rebuild() {
    rebuilding_ = true;
    const int rowCount = numberOfRows();
    const int columnCount = numberOfColumns();
    std::vector<LayoutConstraintPtr> constraints;
    std::vector<std::shared_ptr<LayoutGuide>> guides;
    auto add = [&](LayoutConstraintPtr constraint, const char* identifier) {
        constraint->setIdentifier(identifier);
        constraints.push_back(std::move(constraint));
    };

    // Rows stack from the top, columns from the left; the last row and column meet the grid's edges.
    struct Track {
        // The attributes of one axis, so that rows and columns share makeTracks(). For rows, start
        // is top, size is height and the cross axis runs from left over the width.
        A start, end, size, crossStart, crossSize;
    };
    auto makeTracks = [&](int count, const Track& axis, double spacing, auto hidden, auto explicitSize,
                          auto padding, const char* name) {
        std::vector<std::shared_ptr<LayoutGuide>> tracks;
        int previousVisible = -1;
        for (int i = 0; i < count; ++i) {
            auto guide = LayoutGuide::create(name + std::to_string(i));
            tracks.push_back(guide);
            guides.push_back(guide);
            add(relate(guide, axis.crossStart, R::equal, this, axis.crossStart, 0), "grid-track");
            add(relate(guide, axis.crossSize, R::equal, this, axis.crossSize, 0), "grid-track");
            // Spacing goes in front of a visible track that has a visible one before it. With
            // spacing 6 and the middle of three rows hidden, the gaps are 0 and 6, so the outer
            // rows are 6 apart, not 12.
            const double gap = (!hidden(i) && previousVisible >= 0) ? spacing : 0;
            if (i == 0)
                add(relate(guide, axis.start, R::equal, this, axis.start, 0), "grid-start");
            else
                add(relate(guide, axis.start, R::equal, tracks[size_t(i - 1)], axis.end, gap),
                    "grid-spacing");
            // Hidden wins over an explicit size and drops the padding too. The guide stays in the
            // chain at size 0, so track indexes still match row and column indexes.
            if (hidden(i)) {
                add(relate(guide, axis.size, R::equal, nullptr, A::notAnAttribute, 0), "grid-hidden");
            } else if (explicitSize(i) >= 0) {
                // The explicit size is that of the content: 20 with paddings 3 and 2 gives a track
                // of 25.
                add(relate(guide, axis.size, R::equal, nullptr, A::notAnAttribute,
                           explicitSize(i) + padding(i)),
                    "grid-size");
            } else {
                // The padding is a hard minimum. The priority 1 equality after it settles a track
                // with no content at just its padding and yields to stronger wishes.
                add(relate(guide, axis.size, R::greaterThanOrEqual, nullptr, A::notAnAttribute, padding(i)),
                    "grid-size");
                add(relate(guide, axis.size, R::equal, nullptr, A::notAnAttribute, padding(i), 1),
                    "grid-empty");
            }
            if (!hidden(i))
                previousVisible = i;
        }
        // The last track is pinned to the grid's end, so tracks and gaps add up to the grid's
        // size: two explicit rows of 20 and 30 without padding, 6 apart, make it 56 high. With no
        // tracks there is nothing to pin, and the grid mildly prefers size 0.
        if (count > 0)
            add(relate(tracks.back(), axis.end, R::equal, this, axis.end, 0), "grid-end");
        else
            add(relate(this, axis.size, R::equal, nullptr, A::notAnAttribute, 0, LayoutPriorityDefaultLow),
                "grid-empty");
        return tracks;
    };
    const auto rowTracks = makeTracks(
        rowCount, Track{A::top, A::bottom, A::height, A::left, A::width}, rowSpacing_,
        [&](int i) { return rows_[size_t(i)]->hidden_; }, [&](int i) { return rows_[size_t(i)]->height_; },
        [&](int i) { return rows_[size_t(i)]->topPadding_ + rows_[size_t(i)]->bottomPadding_; }, "row");
    const auto columnTracks = makeTracks(
        columnCount, Track{A::left, A::right, A::width, A::top, A::height}, columnSpacing_,
        [&](int i) { return columns_[size_t(i)]->hidden_; },
        [&](int i) { return columns_[size_t(i)]->width_; },
        [&](int i) { return columns_[size_t(i)]->leadingPadding_ + columns_[size_t(i)]->trailingPadding_; },
        "column");

    std::vector<QWidget*> toHide;
    for (int r = 0; r < rowCount; ++r) {
        QWidget* baselineReference = nullptr;
        for (int c = 0; c < columnCount; ++c) {
            GridViewCell* cell = cells_[size_t(r)][size_t(c)].get();
            QWidget* view = cell->contentView_;
            if (!view)
                continue;
            if (cell->head_ || rows_[size_t(r)]->hidden_ || columns_[size_t(c)]->hidden_) {
                toHide.push_back(view);
                continue;
            }
            // Last row and column covered, inclusive: a row span of 2 from row 1 gives 2, and a
            // plain cell gives r itself.
            const int r1 = std::min(rowCount, r + cell->rowSpan_) - 1;
            const int c1 = std::min(columnCount, c + cell->columnSpan_) - 1;
            const GridViewRow& row = *rows_[size_t(r)];
            const GridViewRow& lastRow = *rows_[size_t(r1)];
            const GridViewColumn& column = *columns_[size_t(c)];
            const GridViewColumn& lastColumn = *columns_[size_t(c1)];
            const double left = column.leadingPadding_;
            const double right = lastColumn.trailingPadding_;
            const double top = row.topPadding_;
            const double bottom = lastRow.bottomPadding_;
            const auto& firstColumnTrack = columnTracks[size_t(c)];
            const auto& lastColumnTrack = columnTracks[size_t(c1)];
            const auto& firstRowTrack = rowTracks[size_t(r)];
            const auto& lastRowTrack = rowTracks[size_t(r1)];

            // The rectangle the view may use: one cell, or a guide over a merged block.
            std::shared_ptr<LayoutGuide> area;
            // The guide already has the outer paddings taken off, so the edges below use 0 against
            // it. It also gives a merged view a center to align with that no single track offers.
            if (c1 > c || r1 > r) {
                area = LayoutGuide::create("merged");
                guides.push_back(area);
                add(relate(area, A::left, R::equal, firstColumnTrack, A::left, left), "grid-merge");
                add(relate(area, A::right, R::equal, lastColumnTrack, A::right, -right), "grid-merge");
                add(relate(area, A::top, R::equal, firstRowTrack, A::top, top), "grid-merge");
                add(relate(area, A::bottom, R::equal, lastRowTrack, A::bottom, -bottom), "grid-merge");
            }
            auto leftEdge = [&](R relation) {
                return area ? relate(view, A::left, relation, area, A::left, 0)
                            : relate(view, A::left, relation, firstColumnTrack, A::left, left);
            };
            auto rightEdge = [&](R relation) {
                return area ? relate(view, A::right, relation, area, A::right, 0)
                            : relate(view, A::right, relation, lastColumnTrack, A::right, -right);
            };
            auto topEdge = [&](R relation) {
                return area ? relate(view, A::top, relation, area, A::top, 0)
                            : relate(view, A::top, relation, firstRowTrack, A::top, top);
            };
            auto bottomEdge = [&](R relation) {
                return area ? relate(view, A::bottom, relation, area, A::bottom, 0)
                            : relate(view, A::bottom, relation, lastRowTrack, A::bottom, -bottom);
            };

            // These required limits hold for any placement and are what make a track large enough:
            // a view 80 wide with paddings of 4 on both sides needs a column of at least 88.
            add(leftEdge(R::greaterThanOrEqual), "grid-inside");
            add(rightEdge(R::lessThanOrEqual), "grid-inside");
            add(topEdge(R::greaterThanOrEqual), "grid-inside");
            add(bottomEdge(R::lessThanOrEqual), "grid-inside");

            // One edge fixes the position and leaves the width to the view, while fill pins both.
            // None reaches the default branch and adds nothing to the limits above.
            switch (resolve(cell->xPlacement_, column.xPlacement_, xPlacement_, GridCellPlacement::leading)) {
            case GridCellPlacement::leading:
                add(leftEdge(R::equal), "grid-x");
                break;
            case GridCellPlacement::trailing:
                add(rightEdge(R::equal), "grid-x");
                break;
            case GridCellPlacement::center:
                // A track's center ignores padding, so it is shifted by half the difference.
                // Paddings 10 and 4 in a track 100 wide leave 10 to 96, whose center is 53, or 50
                // + 3.
                if (area)
                    add(relate(view, A::centerX, R::equal, area, A::centerX, 0), "grid-x");
                else
                    add(relate(view, A::centerX, R::equal, firstColumnTrack, A::centerX, (left - right) / 2),
                        "grid-x");
                break;
            case GridCellPlacement::fill:
                add(leftEdge(R::equal), "grid-x");
                add(rightEdge(R::equal), "grid-x");
                break;
            default:
                break;
            }

            GridRowAlignment alignment = cell->rowAlignment_;
            if (alignment == GridRowAlignment::inherited)
                alignment = row.rowAlignment_;
            if (alignment == GridRowAlignment::inherited)
                alignment = rowAlignment_;
            // A view spanning several rows has no one row to align in, so it keeps its y
            // placement.
            const bool baselineAligned = r1 == r && (alignment == GridRowAlignment::firstBaseline ||
                                                     alignment == GridRowAlignment::lastBaseline);
            // The row's first aligned view is the reference and is placed by its y placement;
            // later ones follow its baseline instead of using their own. The later view's setting
            // chooses first or last baseline for both sides.
            if (baselineAligned && baselineReference) {
                const A baseline =
                    alignment == GridRowAlignment::firstBaseline ? A::firstBaseline : A::lastBaseline;
                add(relate(view, baseline, R::equal, baselineReference, baseline, 0), "grid-baseline");
            } else {
                if (baselineAligned)
                    baselineReference = view;
                switch (resolve(cell->yPlacement_, row.yPlacement_, yPlacement_, GridCellPlacement::top)) {
                case GridCellPlacement::top:
                    add(topEdge(R::equal), "grid-y");
                    break;
                case GridCellPlacement::bottom:
                    add(bottomEdge(R::equal), "grid-y");
                    break;
                case GridCellPlacement::center:
                    if (area)
                        add(relate(view, A::centerY, R::equal, area, A::centerY, 0), "grid-y");
                    else
                        add(relate(view, A::centerY, R::equal, firstRowTrack, A::centerY, (top - bottom) / 2),
                            "grid-y");
                    break;
                case GridCellPlacement::fill:
                    add(topEdge(R::equal), "grid-y");
                    add(bottomEdge(R::equal), "grid-y");
                    break;
                default:
                    break;
                }
            }

            // Content-sized tracks hug their content; the last ones give way first when stretched.
            if (c1 == c && column.width_ < 0)
                add(relate(firstColumnTrack, A::width, R::equal, view, A::width, left + right,
                           c == columnCount - 1 ? LayoutPriorityDefaultLow - 1 : LayoutPriorityDefaultLow),
                    "grid-hugging");
            // In a row with paddings 2 and 3 and views 20 and 30 high, the limits above demand 35,
            // and this wish settles the row there rather than higher. Views spanning several rows
            // are left out, since their height belongs to no single one.
            if (r1 == r && row.height_ < 0)
                add(relate(firstRowTrack, A::height, R::equal, view, A::height, top + bottom,
                           r == rowCount - 1 ? LayoutPriorityDefaultLow - 1 : LayoutPriorityDefaultLow),
                    "grid-hugging");
        }
    }

    // Show again what the grid hid and no longer needs hidden, hide what it must.
    for (auto& hidden : hiddenByGrid_) {
        // hiddenByGrid_ lists what the grid itself hid, so a view hidden by its owner isn't shown
        // here. The pointer is null if the view has been deleted.
        if (hidden && std::find(toHide.begin(), toHide.end(), hidden.data()) == toHide.end())
            hidden->show();
    }
    hiddenByGrid_.erase(std::remove_if(hiddenByGrid_.begin(), hiddenByGrid_.end(),
                                       [&](const QPointer<QWidget>& hidden) {
                                           return !hidden || std::find(toHide.begin(), toHide.end(),
                                                                       hidden.data()) == toHide.end();
                                       }),
                        hiddenByGrid_.end());
    for (QWidget* view : toHide) {
        // A view that is hidden already isn't recorded, so the grid won't show it later, and one
        // hidden by an earlier rebuild isn't listed twice.
        if (!view->isHidden()) {
            view->hide();
            hiddenByGrid_.emplace_back(view);
        }
    }

    LayoutView::of(this)->setContainerLayout(std::move(constraints), std::move(guides));
    rebuilding_ = false;
}
