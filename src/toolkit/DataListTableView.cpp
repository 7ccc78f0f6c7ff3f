/*
 * Fills a one-column table from closures: a reload asks for the row count, then gives each row an
 * item carrying its flags and, when one is supplied, a widget. Inserting, removing and moving
 * single rows avoids the full reload. Drags collect row numbers and let a closure write the data;
 * drops must carry a registered type and pass validation before another closure performs them.
 * When an empty selection is not allowed, a repair step picks a row, and a shared flag keeps it
 * from running inside itself or in the middle of a reload.
 */
#include "toolkit/DataListTableView.h"

#include "platform/layout/LayoutView.h"

#include <QDrag>
#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QHeaderView>
#include <QMimeData>

#include <algorithm>

DataListTableView::DataListTableView(QWidget* parent)
    : QTableWidget(parent) {
    setGeometry(0, 0, 0, 0);
    LayoutView::of(this)->setTranslatesAutoresizingMaskIntoConstraints(false);
    setColumnCount(1);
    horizontalHeader()->setStretchLastSection(true);
    verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    setDragDropMode(QAbstractItemView::DragDrop);
    setDefaultDropAction(Qt::MoveAction);
    setDropIndicatorShown(true);
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this](const QItemSelection&, const QItemSelection& deselected) {
                // If the user deselects the last selected row, that row is preferred and so
                // selected again.
                keepASelection(deselected.isEmpty() ? 0 : deselected.indexes().front().row());
            });
}

void DataListTableView::setAllowsEmptySelection(bool allows) {
    m_allowsEmptySelection = allows;
    keepASelection();
}

void DataListTableView::keepASelection(int preferred) {
    // `selectRow` below emits the selection signal, which leads back here; the flag ends that
    // nested call.
    if (m_allowsEmptySelection || m_keepingSelection || selectionModel()->hasSelection())
        return;
    auto selectable = [this](int row) {
        const QTableWidgetItem* cell = item(row, 0);
        return cell && (cell->flags() & Qt::ItemIsSelectable);
    };
    // The preferred row wins if it exists and is selectable. Otherwise the loop takes the first
    // selectable row: with row 0 a header and preferred 0, it picks row 1 if that can be selected.
    int row = preferred >= 0 && preferred < rowCount() && selectable(preferred) ? preferred : -1;
    for (int candidate = 0; row < 0 && candidate < rowCount(); ++candidate) {
        if (selectable(candidate))
            row = candidate;
    }
    if (row < 0)
        return;
    m_keepingSelection = true;
    selectRow(row);
    m_keepingSelection = false;
}

void DataListTableView::reloadData() {
    ++m_reloadCount;
    const int rows = numberOfRows ? numberOfRows() : 0;
    // Clearing and resizing can drop the selection and fire its signal. The flag holds the repair
    // back until the rows are filled, as it reads their flags.
    m_keepingSelection = true;
    clearContents();
    setRowCount(rows);
    for (int row = 0; row < rows; ++row)
        fillRow(row);
    m_keepingSelection = false;
    keepASelection();
}

void DataListTableView::fillRow(int row) {
    auto* item = new QTableWidgetItem();
    // The editable flag is left out, so Qt opens no text editor on the cell.
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsDragEnabled;
    if (!shouldSelectRow || shouldSelectRow(row))
        flags |= Qt::ItemIsSelectable;
    item->setFlags(flags);
    setItem(row, 0, item);
    if (viewForRow) {
        if (QWidget* view = viewForRow(row))
            setCellWidget(row, 0, view);
    }
}

void DataListTableView::insertRowAt(int row, int) {
    insertRow(row);
    fillRow(row);
    keepASelection(row);
}

void DataListTableView::removeRowAt(int row, int) {
    removeRow(row);
    // Removing row 4 of rows 0 to 4 leaves 4 rows, so row 3 is preferred. Removing the only row
    // gives -1, which selects nothing.
    keepASelection(std::min(row, rowCount() - 1));
}

void DataListTableView::moveRowAt(int from, int to) {
    if (from == to || from < 0 || from >= rowCount() || to < 0 || to >= rowCount())
        return;
    // The row's view is made anew by the reload that follows every move of the data.
    removeRow(from);
    // `to` is the row's final index, counted after the removal: moving 1 to 3 in A B C D gives A C
    // D B.
    insertRow(to);
    fillRow(to);
}

void DataListTableView::endUpdates() {
    // A surplus call leaves the depth at zero instead of making it negative.
    if (m_updateDepth > 0)
        --m_updateDepth;
}

void DataListTableView::registerForDraggedTypes(const std::vector<std::string>& types) {
    m_registeredDraggedTypes = types;
    // An empty list of types turns off dragging as well as dropping.
    setAcceptDrops(!types.empty());
    setDragEnabled(!types.empty());
    viewport()->setAcceptDrops(!types.empty());
}

bool DataListTableView::acceptsTypesOf(const QMimeData* data) const {
    if (!data)
        return false;
    for (const std::string& type : m_registeredDraggedTypes) {
        if (data->hasFormat(QString::fromStdString(type)))
            return true;
    }
    return false;
}

std::pair<int, DataListTableView::DropOperation> DataListTableView::dropTarget(const QPoint& position) const {
    const QModelIndex index = indexAt(position);
    // A position on no row, such as the space below the last one, means the end of the list.
    if (!index.isValid())
        return {rowCount(), DropOperation::above};
    const QRect rect = visualRect(index);
    // A quarter of the row's height, at least 2 pixels, counts as its edge. A row 40 high starting
    // at 100 has margin 10: y under 110 is before the row, y over 129 after it, and the rest onto
    // it.
    const int margin = std::max(2, rect.height() / 4);
    if (position.y() < rect.top() + margin)
        return {index.row(), DropOperation::above};
    if (position.y() > rect.bottom() - margin)
        return {index.row() + 1, DropOperation::above};
    return {index.row(), DropOperation::on};
}

void DataListTableView::startDrag(Qt::DropActions) {
    std::vector<int> rows;
    for (const QModelIndex& index : selectionModel()->selectedRows())
        rows.push_back(index.row());
    // With nothing selected, the current row is dragged instead.
    if (rows.empty()) {
        const QModelIndex current = currentIndex();
        if (current.isValid())
            rows.push_back(current.row());
    }
    // Qt promises no order for selected rows; the closure gets them ascending.
    std::sort(rows.begin(), rows.end());
    auto* data = new QMimeData();
    if (rows.empty() || !writeRows || !writeRows(rows, *data)) {
        // No `QDrag` owns the data yet, so it has to be deleted here.
        delete data;
        return;
    }
    auto* drag = new QDrag(this);
    drag->setMimeData(data);
    // `exec` returns only when the drag is over, so `draggingEnded` runs whether or not something
    // was dropped.
    drag->exec(Qt::MoveAction);
    if (draggingEnded)
        draggingEnded();
}

void DataListTableView::dragEnterEvent(QDragEnterEvent* event) {
    if (acceptsTypesOf(event->mimeData()))
        event->acceptProposedAction();
    else
        event->ignore();
}

void DataListTableView::dragMoveEvent(QDragMoveEvent* event) {
    const auto [row, operation] = dropTarget(event->position().toPoint());
    // Checked anew at each move, as the answer depends on the row under the pointer. Without a
    // validator, drops are refused.
    if (acceptsTypesOf(event->mimeData()) && validateDrop &&
        validateDrop(row, operation) != dragOperationNone) {
        event->setDropAction(Qt::MoveAction);
        event->accept();
    } else {
        event->ignore();
    }
}

void DataListTableView::dropEvent(QDropEvent* event) {
    const auto [row, operation] = dropTarget(event->position().toPoint());
    if (!acceptsTypesOf(event->mimeData()) || !validateDrop ||
        validateDrop(row, operation) == dragOperationNone || !acceptDrop) {
        event->ignore();
        return;
    }
    // One drop is one pasteboard item here.
    const std::vector<const QMimeData*> items{event->mimeData()};
    // The vector is local to this method, so the closure must not keep the pointer to it.
    acceptDrop(&items, row, operation);
    // The table's own rows were rearranged through the data source, not by the view.
    event->setDropAction(Qt::IgnoreAction);
    event->accept();
}

QItemSelectionModel::SelectionFlags DataListTableView::selectionCommand(const QModelIndex& index,
                                                                        const QEvent* event) const {
    // A click on such a row leaves the present selection as it is instead of clearing it.
    if (index.isValid() && shouldSelectRow && !shouldSelectRow(index.row()))
        return QItemSelectionModel::NoUpdate;
    return QTableWidget::selectionCommand(index, event);
}
