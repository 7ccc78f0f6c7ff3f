#pragma once

#include <QTableWidget>

#include <functional>
#include <string>
#include <vector>

class QMimeData;

// The one-column table of a data list. It asks its data source (closures set
// by the list's adapter and controller) for the number of rows and each row's
// view, and hands drags and drops to them: rows are dragged inside the table
// and items dropped between rows, never onto one.
class DataListTableView : public QTableWidget {
    Q_OBJECT
public:
    // The original platform's drop operations (between rows, onto a row) and drag operations.
    enum class DropOperation { on = 0, above = 1 };
    static constexpr int dragOperationNone = 0;
    static constexpr int dragOperationMove = 16;

    explicit DataListTableView(QWidget* parent = nullptr);

    // The data source.
    std::function<int()> numberOfRows;
    // Starts a drag of the rows; answers whether it starts.
    std::function<bool(const std::vector<int>& rows, QMimeData& pasteboard)> writeRows;
    std::function<int(int row, DropOperation operation)> validateDrop;
    std::function<bool(const std::vector<const QMimeData*>* items, int row, DropOperation operation)>
        acceptDrop;
    // Called when a drag of rows ends, dropped or not.
    std::function<void()> draggingEnded;
    // The delegate.
    std::function<QWidget*(int row)> viewForRow;
    std::function<bool(int row)> shouldSelectRow;

    // Asks the data source for everything again.
    void reloadData();
    // One row made (removed) at `row`, the others kept.
    void insertRowAt(int row, int animationOptions);
    void removeRowAt(int row, int animationOptions);
    void moveRowAt(int from, int to);
    void beginUpdates() { ++m_updateDepth; }
    void endUpdates();

    void registerForDraggedTypes(const std::vector<std::string>& types);
    const std::vector<std::string>& registeredDraggedTypes() const { return m_registeredDraggedTypes; }

    // Off: once a row can be selected, one always is; the table selects the first selectable row
    // when it has none, and a row the user deselects as the last one stays selected. On by default.
    bool allowsEmptySelection() const { return m_allowsEmptySelection; }
    void setAllowsEmptySelection(bool allows);

    virtual bool canBecomeKeyView() const { return true; }
    virtual bool acceptsFirstResponder() const { return true; }

    // How many times the table was reloaded as a whole.
    int reloadCount() const { return m_reloadCount; }

protected:
    void startDrag(Qt::DropActions supportedActions) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex& index,
                                                         const QEvent* event = nullptr) const override;

private:
    void fillRow(int row);
    // Selects a row when the selection may not be empty and is; `preferred` first when it can be.
    void keepASelection(int preferred = 0);
    bool acceptsTypesOf(const QMimeData* data) const;
    // The row a drop at `position` goes to and whether it is onto that row.
    std::pair<int, DropOperation> dropTarget(const QPoint& position) const;

    std::vector<std::string> m_registeredDraggedTypes;
    int m_updateDepth = 0;
    int m_reloadCount = 0;
    bool m_allowsEmptySelection = true;
    bool m_keepingSelection = false;
};
