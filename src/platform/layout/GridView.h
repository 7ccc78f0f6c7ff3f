#pragma once

#include "platform/layout/GridCellPlacement.h"
#include "platform/layout/GridRange.h"
#include "platform/layout/GridRowAlignment.h"
#include "platform/layout/GridViewCell.h"
#include "platform/layout/GridViewColumn.h"
#include "platform/layout/GridViewRow.h"

#include <QPointer>
#include <QWidget>

#include <memory>
#include <vector>

// A view that places its content views in rows and columns. Rows are stacked from the top and
// columns from the left, `rowSpacing` and `columnSpacing` apart; the grid's edges are those of the
// first and last row and column. A row (column) is as tall (wide) as its explicit height (width), or
// else as its tallest (widest) content plus padding; when the grid is stretched, the last row and
// column take the extra space. A content view stays inside its cell (or its merged block of cells)
// and sits there by the cell's placement, else the row's (y) or column's (x), else the grid's.
//
// Content views are subviews of the grid; the grid turns off their translatesAutoresizingMask.
// Every row has as many cells as the grid has columns (missing cells are empty).
class GridView : public QWidget {
    Q_OBJECT
public:
    explicit GridView(QWidget* parent = nullptr);
    // A grid with the given rows of views (nullptr for an empty cell).
    explicit GridView(const std::vector<std::vector<QWidget*>>& rows, QWidget* parent = nullptr);
    ~GridView() override;

    int numberOfRows() const { return int(rows_.size()); }
    int numberOfColumns() const { return int(columns_.size()); }
    GridViewRow* rowAtIndex(int index) const;
    GridViewColumn* columnAtIndex(int index) const;
    int indexOfRow(const GridViewRow* row) const;
    int indexOfColumn(const GridViewColumn* column) const;
    GridViewCell* cellAt(int column, int row) const;
    // The cell that shows the view, or nullptr.
    GridViewCell* cellForView(const QWidget* view) const;

    // Appends (inserts) a row with the views as its cells, adding columns when it has more views than
    // the grid has columns. Answers the new row.
    GridViewRow* addRow(const std::vector<QWidget*>& views);
    GridViewRow* insertRow(int index, const std::vector<QWidget*>& views);
    // Removes the row and its cells; their content views are deleted with it unless reparented first.
    void removeRow(int index);
    GridViewColumn* addColumn(const std::vector<QWidget*>& views);
    GridViewColumn* insertColumn(int index, const std::vector<QWidget*>& views);
    void removeColumn(int index);

    // Merges the block of cells into one, shown by the top-left cell's content view (the others'
    // content views are hidden). Ranges outside the grid are clipped; a block that overlaps an
    // earlier merge replaces it.
    void mergeCells(GridRange horizontal, GridRange vertical);

    // Defaults 6 and 6.
    double rowSpacing() const { return rowSpacing_; }
    void setRowSpacing(double spacing);
    double columnSpacing() const { return columnSpacing_; }
    void setColumnSpacing(double spacing);
    // Defaults leading and top.
    GridCellPlacement xPlacement() const { return xPlacement_; }
    void setXPlacement(GridCellPlacement placement);
    GridCellPlacement yPlacement() const { return yPlacement_; }
    void setYPlacement(GridCellPlacement placement);
    // Default none.
    GridRowAlignment rowAlignment() const { return rowAlignment_; }
    void setRowAlignment(GridRowAlignment alignment);

    // Rebuilds the grid's internal constraints; rows, columns and cells call it when they change.
    void invalidate();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    friend class GridViewCell;
    friend class GridViewRow;
    friend class GridViewColumn;

    void rebuild();
    void adopt(QWidget* view);
    void forget(QObject* view);
    std::unique_ptr<GridViewCell> makeCell(QWidget* view);
    int rowOfCell(const GridViewCell* cell) const;
    int columnOfCell(const GridViewCell* cell) const;
    void unmerge(GridViewCell* head);

    std::vector<std::unique_ptr<GridViewRow>> rows_;
    std::vector<std::unique_ptr<GridViewColumn>> columns_;
    // cells_[row][column]
    std::vector<std::vector<std::unique_ptr<GridViewCell>>> cells_;
    double rowSpacing_ = 6.0;
    double columnSpacing_ = 6.0;
    GridCellPlacement xPlacement_ = GridCellPlacement::leading;
    GridCellPlacement yPlacement_ = GridCellPlacement::top;
    GridRowAlignment rowAlignment_ = GridRowAlignment::none;
    bool rebuilding_ = false;
    // Content views the grid hid (in hidden rows or columns, or covered by a merge).
    std::vector<QPointer<QWidget>> hiddenByGrid_;
};
