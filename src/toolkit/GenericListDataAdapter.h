#pragma once

#include "toolkit/BaseDataListExternalDragFlavorPlugin.h"
#include "toolkit/DataListDragAndDropConfig.h"
#include "toolkit/DataListTableView.h"

#include "foundation/ReadWriteVariableType.h"
#include "platform/core/Log.h"

#include <QMimeData>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <vector>

template<class T>
class GenericDataListTableViewController;

// The data side of a data list: the rows are the elements of a list held in
// a variable. It inserts and deletes elements with a single-row table update,
// lets rows be reordered by dragging them inside the table, and takes drops
// from outside through plugins. Every other change of the variable reloads
// the table. The variable's listener holds the adapter weakly: the adapter
// lives as long as its owners (the controller, the creator) hold it, and the
// variable does not keep it, nor itself through it, alive. A controller whose
// table is gone (its window closed) is detached at the next change.
template<class T>
class GenericListDataAdapter : public std::enable_shared_from_this<GenericListDataAdapter<T>> {
public:
    using Plugin = BaseDataListExternalDragFlavorPlugin<T>;
    // The slide-down table animation.
    static constexpr int slideDownAnimation = 0x20;

    template<class Variable>
    static std::shared_ptr<GenericListDataAdapter>
    create(std::shared_ptr<Variable> variable,
           std::optional<DataListDragAndDropConfig> dragAndDropConfig = std::nullopt,
           std::optional<std::vector<std::shared_ptr<Plugin>>> dragFlavorPlugins = std::nullopt) {
        std::shared_ptr<GenericListDataAdapter> adapter(
            new GenericListDataAdapter(variable, std::move(dragAndDropConfig), std::move(dragFlavorPlugins)));
        // The variable's listeners are never removed, and the adapter holds the variable: the listener
        // holds the adapter weakly, or the two would keep each other alive for ever.
        std::weak_ptr<GenericListDataAdapter> weakAdapter = adapter;
        variable->addHotListener([weakAdapter](const std::vector<T>&) {
            auto adapter = weakAdapter.lock();
            if (!adapter || adapter->doNotNotifyListeners)
                return;
            if (DataListTableView* table = adapter->attachedTable())
                table->reloadData();
        });
        return adapter;
    }

    ReadWriteVariableType<std::vector<T>>& variable() const { return *m_variable; }
    const std::optional<DataListDragAndDropConfig>& dragAndDropConfiguration() const {
        return m_dragAndDropConfig;
    }
    const std::optional<std::vector<std::shared_ptr<Plugin>>>& externalDragFlavorPlugins() const {
        return m_plugins;
    }

    // The rows being dragged inside the table.
    std::optional<std::set<int>> draggedIndices;
    // The controller whose table shows the list; it sets and clears this itself.
    GenericDataListTableViewController<T>* genericDataListController = nullptr;
    // Set while the adapter itself changes the list.
    bool doNotNotifyListeners = false;

    int numberOfRows() const { return int(m_variable->value().size()); }
    T objectValueForRow(int row) const {
        const std::vector<T> list = m_variable->value();
        if (row < 0 || row >= int(list.size()))
            fatal("Data list row out of range");
        return list[size_t(row)];
    }

    void add(const T& item, int index) {
        if (index < 0 || index > numberOfRows())
            fatal("Data list insertion index out of range");
        doNotNotifyListeners = true;
        m_variable->modifyValue([&](std::vector<T>& list) { list.insert(list.begin() + index, item); });
        doNotNotifyListeners = false;
        if (DataListTableView* table = attachedTable())
            table->insertRowAt(index, slideDownAnimation);
    }

    // The last element stays unless the controller's configuration allows an empty list.
    void deleteAt(int index) {
        DataListTableView* table = attachedTable();
        if (!table)
            fatal("A data list deletes only through its table controller");
        const int count = numberOfRows();
        if (!genericDataListController->config().allowsEmptyList && count < 2)
            return;
        if (index < 0 || index >= count)
            fatal("Data list deletion index out of range");
        doNotNotifyListeners = true;
        m_variable->modifyValue([&](std::vector<T>& list) { list.erase(list.begin() + index); });
        doNotNotifyListeners = false;
        table->removeRowAt(index, slideDownAnimation);
    }

    // A drag of rows starts: only the placeholder "dummy" goes on the pasteboard.
    bool writeRows(const std::vector<int>& rows, QMimeData& pasteboard) {
        if (!m_dragAndDropConfig)
            return false;
        pasteboard.setData(QString::fromStdString(m_dragAndDropConfig->internalPasteboardType), "dummy");
        draggedIndices = std::set<int>(rows.begin(), rows.end());
        return true;
    }

    // Drops are taken between rows only.
    int validateDrop(int, DataListTableView::DropOperation operation) const {
        return operation == DataListTableView::DropOperation::above ? DataListTableView::dragOperationMove
                                                                    : DataListTableView::dragOperationNone;
    }

    // A reorder when rows of this table are being dragged, else new elements
    // from the plugins (answered false even when some were inserted). The
    // dragged rows are forgotten after every drop.
    bool acceptDrop(DataListTableView& table, const std::vector<const QMimeData*>* items, int row) {
        if (draggedIndices) {
            const std::set<int> dragged = *draggedIndices;
            draggedIndices.reset();
            table.beginUpdates();
            int above = 0;
            int below = 0;
            for (int k : dragged) {
                if (k < row) {
                    table.moveRowAt(k + above, row - 1);
                    --above;
                } else {
                    table.moveRowAt(k, row + below);
                    ++below;
                }
            }
            table.endUpdates();
            move(dragged, row);
            table.reloadData();
            return true;
        }
        if (!items || !m_plugins)
            return false;
        table.beginUpdates();
        for (const QMimeData* item : *items) {
            if (!item)
                continue;
            for (const auto& plugin : *m_plugins) {
                std::optional<T> element = plugin->transform(*item, row);
                if (!element || !plugin->accept(*element, row, *m_variable))
                    continue;
                table.insertRowAt(row, 0);
                m_variable->modifyValue([&](std::vector<T>& list) {
                    list.insert(list.begin() + std::clamp(row, 0, int(list.size())), *element);
                });
                break;
            }
        }
        table.endUpdates();
        return false;
    }

    // Moves the rows of `indexSet` to `toRow`, keeping their order, in one assignment.
    void move(const std::set<int>& indexSet, int toRow) {
        const std::vector<T> list = m_variable->value();
        std::vector<T> moved;
        std::vector<T> kept;
        int before = 0;
        for (int i = 0; i < int(list.size()); ++i) {
            if (indexSet.count(i)) {
                moved.push_back(list[size_t(i)]);
                if (i < toRow)
                    ++before;
            } else {
                kept.push_back(list[size_t(i)]);
            }
        }
        const int insertion = std::clamp(toRow - before, 0, int(kept.size()));
        for (auto element = moved.rbegin(); element != moved.rend(); ++element)
            kept.insert(kept.begin() + insertion, *element);
        m_variable->setValue(kept);
    }

    // A drag of rows ended without a drop here: the rows are no longer dragged.
    void draggingEnded() { draggedIndices.reset(); }

private:
    GenericListDataAdapter(std::shared_ptr<ReadWriteVariableType<std::vector<T>>> variable,
                           std::optional<DataListDragAndDropConfig> config,
                           std::optional<std::vector<std::shared_ptr<Plugin>>> plugins)
        : m_variable(std::move(variable))
        , m_dragAndDropConfig(std::move(config))
        , m_plugins(std::move(plugins)) {}

    // The attached controller's table; a controller whose table is gone is detached here.
    DataListTableView* attachedTable() {
        if (!genericDataListController)
            return nullptr;
        DataListTableView* table = genericDataListController->tableView();
        if (!table)
            genericDataListController = nullptr;
        return table;
    }

    std::shared_ptr<ReadWriteVariableType<std::vector<T>>> m_variable;
    std::optional<DataListDragAndDropConfig> m_dragAndDropConfig;
    std::optional<std::vector<std::shared_ptr<Plugin>>> m_plugins;
};
