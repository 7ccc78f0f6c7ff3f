/*
 * Shows an adapter's list in a table and connects the two in both directions. The table pulls row
 * counts, drag data and drop decisions from the adapter through closures, and row views and
 * selection answers from the controller. The adapter reaches the table through its raw pointer to
 * the controller, which create sets and the destructor clears. Lifetimes differ: the controller
 * shares ownership of the adapter, while the table is only observed and may go first or last.
 */
#pragma once

#include "toolkit/ControlSize.h"
#include "toolkit/DataListTableControllerConfiguration.h"
#include "toolkit/DataListTableView.h"
#include "toolkit/GenericListDataAdapter.h"
#include "toolkit/LayoutConstraintMaker.h"
#include "toolkit/LayoutConstraintMakerWithRelation.h"
#include "toolkit/TableViewThatCantBecomeKey.h"
#include "toolkit/ViewConstraints.h"
#include "toolkit/Wall.h"

#include "foundation/NiblessViewController.h"
#include "platform/layout/LayoutView.h"

#include <QHeaderView>
#include <QPointer>
#include <QScrollBar>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// The view side of a data list: the adapter's elements in a one-column table
// without header that scrolls itself (a Qt table is its own scroll view), framed by a wall with a thin dark
// grey border. The controller is the table's delegate: a closure makes each
// row's view, and the configuration decides what may be selected and whether
// the list may become empty. Build it with `create`.
template<class T>
class GenericDataListTableViewController : public NiblessViewController {
public:
    using CellCreationFunc = std::function<QWidget*(DataListTableView&, int row)>;

    // Builds the view at once, then attaches itself to the adapter.
    static std::unique_ptr<GenericDataListTableViewController>
    create(std::shared_ptr<GenericListDataAdapter<T>> listData, CellCreationFunc tableCellCreationFunc,
           std::optional<DataListTableControllerConfiguration> config = std::nullopt) {
        std::unique_ptr<GenericDataListTableViewController> controller(
            new GenericDataListTableViewController(std::move(listData), std::move(tableCellCreationFunc),
                                                   config.value_or(DataListTableControllerConfiguration{})));
        // Building has to come before attaching: an adapter that looks for the table of an unbuilt
        // controller gets null and drops the controller again. Attaching replaces any controller
        // the adapter had, so an adapter updates one table at a time.
        controller->build();
        controller->m_listData->genericDataListController = controller.get();
        return controller;
    }

    ~GenericDataListTableViewController() override {
        // A table that outlives its controller (moved elsewhere) asks it nothing more.
        if (m_tableView) {
            // Just these two closures capture the controller itself, so they must go before it
            // does. The data closures hold the adapter weakly and can stay on the table.
            m_tableView->viewForRow = nullptr;
            m_tableView->shouldSelectRow = nullptr;
        }
        // Another controller may have attached to the same adapter in the meantime; its pointer
        // must survive this destructor.
        if (m_listData->genericDataListController == this)
            m_listData->genericDataListController = nullptr;
    }

    // Null before build and again once Qt has destroyed the table. The adapter relies on that null
    // to detach a controller whose table is gone.
    DataListTableView* tableView() const { return m_tableView; }
    // The table scrolls itself: its scroll area is the scroll view.
    QAbstractScrollArea* scrollView() const { return m_tableView; }
    GenericListDataAdapter<T>& listData() const { return *m_listData; }
    const DataListTableControllerConfiguration& config() const { return m_config; }

    // Dereferences the table, so it may be called only while the table exists; the table's own
    // closure meets that condition.
    QWidget* viewForRow(int row) { return m_tableCellCreationFunc(*m_tableView, row); }
    bool shouldSelectRow(int) const { return !m_config.disallowsSelection; }

    // Creates the table, wires its closures, frames it in the wall and loads the rows last, when
    // everything a reload may ask for is in place.
    void build() override {
        DataListTableView* table =
            m_config.disallowsSelection ? new TableViewThatCantBecomeKey() : new DataListTableView();
        m_tableView = table;
        LayoutView::of(table)->setTranslatesAutoresizingMaskIntoConstraints(false);
        table->setAlternatingRowColors(true);
        // A strong copy in the table's closures would keep the adapter and its list alive as long
        // as the table. With the weak one, a table left behind reports no rows and refuses drags
        // and drops.
        std::weak_ptr<GenericListDataAdapter<T>> data = m_listData;
        table->numberOfRows = [data] { return data.lock() ? data.lock()->numberOfRows() : 0; };
        table->writeRows = [data](const std::vector<int>& rows, QMimeData& pasteboard) {
            auto adapter = data.lock();
            return adapter && adapter->writeRows(rows, pasteboard);
        };
        table->validateDrop = [data](int row, DataListTableView::DropOperation operation) {
            auto adapter = data.lock();
            return adapter ? adapter->validateDrop(row, operation) : DataListTableView::dragOperationNone;
        };
        // The raw table pointer is sound here because the closure is stored in that same table and
        // goes with it.
        table->acceptDrop = [data, table](const std::vector<const QMimeData*>* items, int row,
                                          DataListTableView::DropOperation) {
            auto adapter = data.lock();
            return adapter && adapter->acceptDrop(*table, items, row);
        };
        // Without this reset, a drag that ended elsewhere would leave its rows marked, and the
        // next drop from outside would be taken for a reorder.
        table->draggingEnded = [data] {
            if (auto adapter = data.lock())
                adapter->draggingEnded();
        };
        table->viewForRow = [this](int row) { return viewForRow(row); };
        table->shouldSelectRow = [this](int row) { return shouldSelectRow(row); };
        // Selection that is disallowed altogether is not handled by the mode: shouldSelectRow then
        // refuses every row.
        table->setSelectionMode(m_config.supportsMultipleSelection ? QAbstractItemView::ExtendedSelection
                                                                   : QAbstractItemView::SingleSelection);
        table->setSelectionBehavior(QAbstractItemView::SelectRows);
        table->setColumnCount(1);
        table->setHorizontalHeaderItem(0, new QTableWidgetItem(QStringLiteral("one")));
        table->horizontalHeader()->hide();
        table->verticalHeader()->hide();

        table->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        table->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setControlSize(table->verticalScrollBar(), ControlSize::mini);
        table->viewport()->setAutoFillBackground(false);
        table->setFrameShape(QFrame::NoFrame);

        // The internal type is the one writeRows stores its placeholder under, so it is registered
        // even without external types. One internal and two external types give a list of three.
        if (const auto& dragging = m_listData->dragAndDropConfiguration()) {
            std::vector<std::string> types{dragging->internalPasteboardType};
            if (dragging->externalPasteboardTypes)
                types.insert(types.end(), dragging->externalPasteboardTypes->begin(),
                             dragging->externalPasteboardTypes->end());
            table->registerForDraggedTypes(types);
        }

        auto* wall = new Wall();
        wall->setDrawTopBorder(true);
        wall->setDrawBottomBorder(true);
        wall->setDrawLeftBorder(true);
        wall->setDrawRightBorder(true);
        wall->setBorderColor(Color::darkGrayColor());
        setView(wall);
        // The inset of 1 on each side leaves the wall's border uncovered. Right and bottom are
        // negative because offsets run rightwards and downwards: a wall of 200 by 100 gives a
        // table of 198 by 98 at (1, 1).
        addView(wall, table, [](LayoutConstraintMaker& make) {
            make.container()
                .pin(SmartLayoutDirectionsType::left, 1)
                .pin(SmartLayoutDirectionsType::top, 1)
                .pin(SmartLayoutDirectionsType::right, -1)
                .pin(SmartLayoutDirectionsType::bottom, -1);
        });
        table->setAllowsEmptySelection(m_config.allowsEmptySelection);
        // The adapter's listener reloads only an attached table, and attaching follows build, so
        // the first rows have to be loaded here.
        table->reloadData();
    }

private:
    // Private, so that outside code gets a controller only from create, already built and
    // attached. The adapter must not be null, as build and the destructor use it unchecked.
    GenericDataListTableViewController(std::shared_ptr<GenericListDataAdapter<T>> listData,
                                       CellCreationFunc tableCellCreationFunc,
                                       DataListTableControllerConfiguration config)
        : m_listData(std::move(listData))
        , m_tableCellCreationFunc(std::move(tableCellCreationFunc))
        , m_config(config) {}

    // Turns null by itself when the table is destroyed, which the destructor checks before
    // touching it.
    QPointer<DataListTableView> m_tableView;
    // Shared ownership in this direction only: the adapter points back with a raw pointer, so the
    // two form no cycle.
    std::shared_ptr<GenericListDataAdapter<T>> m_listData;
    CellCreationFunc m_tableCellCreationFunc;
    DataListTableControllerConfiguration m_config;
};
