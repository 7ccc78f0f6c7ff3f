/*
 * Exercises an editable list made of three linked parts: a variable that holds the strings, an
 * adapter that edits it and handles drags, and a controller that shows it in a table. Edits
 * through the adapter change the variable and touch single rows, while a value set from elsewhere
 * reloads the table. The DataList fixture links the parts in that order, and the tests read both
 * ends, the variable's value and the table's rows. The later tests cover selection, lifetime and
 * an adapter whose controller is gone or was never there.
 */
#include "toolkit/GenericDataListTableViewController.h"
#include "toolkit/GenericListDataAdapter.h"
#include "toolkit/TableViewThatCantBecomeKey.h"

#include "foundation/StraightReadWriteVariable.h"

#include <QCoreApplication>
#include <QItemSelectionModel>
#include <QLabel>
#include <QMimeData>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using List = std::vector<std::string>;

// The first type marks rows dragged within the list, the second lists what is taken from outside;
// a table registers both, in this order.
const DataListDragAndDropConfig kDragging{"application/x-ostrel-row", std::vector<std::string>{"text/plain"}};

// Text dropped from outside becomes an element; "refused" is not taken.
class TextPlugin : public BaseDataListExternalDragFlavorPlugin<std::string> {
public:
    std::optional<std::string> transform(const QMimeData& item, int) override {
        // An item without text gives no element, so this plugin has nothing to offer for it.
        if (!item.hasText())
            return std::nullopt;
        return item.text().toStdString();
    }
    // Asked after transform() has produced an element, so a plugin can still turn down a value it
    // was able to read.
    bool accept(const std::string& element, int, ReadWriteVariableType<List>&) override {
        return element != "refused";
    }
};

// Takes every item, as a fallback after another plugin refused.
class FallbackPlugin : public BaseDataListExternalDragFlavorPlugin<std::string> {
public:
    std::optional<std::string> transform(const QMimeData&, int) override { return std::string("fallback"); }
};

// Members are initialized in declaration order, so the variable exists before the adapter and the
// adapter before the controller; reordering them would hand over empty pointers. The cell builder
// captures this, so a DataList must stay where it was constructed and not be copied or moved.
struct DataList {
    explicit DataList(List initial, std::optional<DataListTableControllerConfiguration> config = std::nullopt,
                      std::optional<DataListDragAndDropConfig> dragging = std::nullopt)
        : variable(StraightReadWriteVariable<List>::create(std::move(initial)))
        , adapter(GenericListDataAdapter<std::string>::create(
              variable, dragging,
              std::vector<std::shared_ptr<BaseDataListExternalDragFlavorPlugin<std::string>>>{
                  std::make_shared<TextPlugin>(), std::make_shared<FallbackPlugin>()}))
        , controller(GenericDataListTableViewController<std::string>::create(
              adapter,
              [this](DataListTableView&, int row) {
                  // Reads the element through the adapter at the time the cell is built, so a
                  // rebuilt cell shows the current value.
                  return new QLabel(QString::fromStdString(adapter->objectValueForRow(row)));
              },
              config)) {}

    std::string rowText(int row) const {
        // The static_cast holds because the builder above makes a QLabel for every cell; another
        // kind of cell view would need a change here too.
        return static_cast<QLabel*>(controller->tableView()->cellWidget(row, 0))->text().toStdString();
    }

    std::shared_ptr<StraightReadWriteVariable<List>> variable;
    std::shared_ptr<GenericListDataAdapter<std::string>> adapter;
    std::unique_ptr<GenericDataListTableViewController<std::string>> controller;
};

TEST(DataListAdapterTest, MovingRowsKeepsTheirOrder) {
    DataList list({"a", "b", "c", "d"});
    // The target row counts positions before the moved rows are taken out: 3 is the place in front
    // of "d", so "a" and "b" land between "c" and "d" and the result is c, a, b, d.
    list.adapter->move({0, 1}, 3);
    EXPECT_EQ(list.variable->value(), (List{"c", "a", "b", "d"}));
    list.variable->setValue({"a", "b", "c", "d"});
    list.adapter->move({3}, 0);
    EXPECT_EQ(list.variable->value(), (List{"d", "a", "b", "c"}));
    list.adapter->move({9}, 1); // beyond the end: ignored
    EXPECT_EQ(list.variable->value(), (List{"d", "a", "b", "c"}));
}

TEST(DataListAdapterTest, AddAndDeleteUpdateOneRowOtherWritersReload) {
    DataList list({"a"});
    DataListTableView* table = list.controller->tableView();
    // Taken after construction, so that loads done while setting up do not count in the
    // comparisons below.
    const int reloads = table->reloadCount();
    list.adapter->add("b", 1);
    EXPECT_EQ(table->rowCount(), 2);
    EXPECT_EQ(list.rowText(1), "b");
    list.adapter->deleteAt(0);
    EXPECT_EQ(list.variable->value(), List{"b"});
    // Still the starting count after one add and one delete: both were applied as single row
    // changes. A full reload would also rebuild the cells of rows that did not change.
    EXPECT_EQ(table->reloadCount(), reloads);
    list.adapter->deleteAt(0); // the last element stays
    EXPECT_EQ(list.variable->value(), List{"b"});
    list.variable->setValue({"x", "y", "z"});
    // Setting the variable directly bypasses the adapter, so the table cannot know which rows
    // differ and reloads once for the whole new value.
    EXPECT_EQ(table->reloadCount(), reloads + 1);
    EXPECT_EQ(table->rowCount(), 3);

    DataListTableControllerConfiguration emptiable;
    emptiable.allowsEmptyList = true;
    DataList other({"only"}, emptiable);
    other.adapter->deleteAt(0);
    EXPECT_TRUE(other.variable->value().empty());
}

TEST(DataListAdapterTest, DragsNeedAConfigurationAndDropsGoBetweenRows) {
    DataList still({"a", "b"});
    QMimeData pasteboard;
    // Without a drag configuration there is no type to write the rows under, so the drag is
    // refused and the table registers no types.
    EXPECT_FALSE(still.adapter->writeRows({0}, pasteboard));
    EXPECT_TRUE(still.controller->tableView()->registeredDraggedTypes().empty());

    DataList list({"a", "b", "c", "d"}, std::nullopt, kDragging);
    EXPECT_EQ(list.controller->tableView()->registeredDraggedTypes(),
              (std::vector<std::string>{"application/x-ostrel-row", "text/plain"}));
    // Dropping on a row is refused and dropping above it is a move: an element can go between rows
    // but not into one.
    EXPECT_EQ(list.adapter->validateDrop(1, DataListTableView::DropOperation::on),
              DataListTableView::dragOperationNone);
    EXPECT_EQ(list.adapter->validateDrop(1, DataListTableView::DropOperation::above),
              DataListTableView::dragOperationMove);

    ASSERT_TRUE(list.adapter->writeRows({0, 1}, pasteboard));
    // The pasteboard carries a placeholder, not the rows. The adapter remembers the dragged
    // indices itself, which is why writeRows() must come before acceptDrop() for a move within the
    // list.
    EXPECT_EQ(pasteboard.data("application/x-ostrel-row"), "dummy");
    // A null item list means the drag came from this list, so the remembered rows 0 and 1 move in
    // front of row 3.
    EXPECT_TRUE(list.adapter->acceptDrop(*list.controller->tableView(), nullptr, 3));
    EXPECT_EQ(list.variable->value(), (List{"c", "a", "b", "d"}));
    EXPECT_EQ(list.rowText(0), "c");
    EXPECT_EQ(list.rowText(2), "b");
    // Cleared after the drop, so a later drop cannot move the same rows again.
    EXPECT_FALSE(list.adapter->draggedIndices.has_value());
}

TEST(DataListAdapterTest, ExternalDropsGoThroughThePluginsInOrder) {
    DataList list({"a", "b"}, std::nullopt, kDragging);
    QMimeData x, y, refused;
    x.setText("X");
    y.setText("Y");
    refused.setText("refused");
    const std::vector<const QMimeData*> items{&x, &y, &refused};
    // Each element goes in at row 1 and pushes the earlier ones down: a X b, then a Y X b. For the
    // third item TextPlugin reads "refused" but does not accept it, so FallbackPlugin is asked
    // next and supplies "fallback". The return value is false although the elements were inserted.
    EXPECT_FALSE(list.adapter->acceptDrop(*list.controller->tableView(), &items, 1));
    EXPECT_EQ(list.variable->value(), (List{"a", "fallback", "Y", "X", "b"}));
    EXPECT_EQ(list.controller->tableView()->rowCount(), 5);
    // No outside items and no remembered rows leave nothing to drop.
    EXPECT_FALSE(list.adapter->acceptDrop(*list.controller->tableView(), nullptr, 0));
}

TEST(DataListControllerTest, WithoutAConfigurationNothingCanBeSelected) {
    DataList list({"a", "b"});
    DataListTableView* table = list.controller->tableView();
    // With selection disallowed, the table is of the kind that refuses the keyboard focus; the
    // selectable list below gets another kind.
    EXPECT_NE(dynamic_cast<TableViewThatCantBecomeKey*>(table), nullptr);
    EXPECT_FALSE(table->canBecomeKeyView());
    EXPECT_FALSE(list.controller->shouldSelectRow(0));
    EXPECT_EQ(table->columnCount(), 1);
    EXPECT_EQ(table->horizontalHeaderItem(0)->text(), "one");
    EXPECT_TRUE(table->horizontalHeader()->isHidden());
    EXPECT_EQ(table->parentWidget(), list.controller->view());
    EXPECT_EQ(LayoutView::of(list.controller->view())->constraints().size(), 4u);

    DataListTableControllerConfiguration selectable;
    selectable.disallowsSelection = false;
    DataList other({"a"}, selectable);
    EXPECT_EQ(dynamic_cast<TableViewThatCantBecomeKey*>(other.controller->tableView()), nullptr);
    EXPECT_TRUE(other.controller->shouldSelectRow(0));
    EXPECT_TRUE(other.controller->tableView()->item(0, 0)->flags() & Qt::ItemIsSelectable);
}

TEST(DataListControllerTest, AClosedWindowDetachesTheControllerAndTheListGoesOn) {
    DataList list({"a", "b"});
    auto* window = new QWidget();
    window->setAttribute(Qt::WA_DeleteOnClose);
    // The controller's view becomes a child of the window, so Qt destroys it along with the
    // window.
    list.controller->view()->setParent(window);
    window->show();
    window->close(); // takes the wall and the table with it
    // WA_DeleteOnClose deletes through deleteLater(), which waits for an event loop to return to.
    // No loop runs here, so the deferred deletions are delivered by hand; without this the table
    // would still exist at the next check.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_EQ(list.controller->tableView(), nullptr);

    list.variable->setValue({"c"});
    // The adapter no longer points to a controller, yet add() still changes the variable: only the
    // display is gone.
    EXPECT_EQ(list.adapter->genericDataListController, nullptr);
    list.adapter->add("d", 0);
    EXPECT_EQ(list.variable->value(), (List{"d", "c"}));
}

TEST(DataListControllerTest, AListGoesWithItsOwnersNotWithItsVariable) {
    std::weak_ptr<StraightReadWriteVariable<List>> variable;
    std::weak_ptr<GenericListDataAdapter<std::string>> adapter;
    {
        // The weak pointers watch without owning. If the variable's subscription and the adapter
        // held each other strongly, both would outlive this block and the checks after it would
        // fail.
        DataList list({"a", "b"});
        variable = list.variable;
        adapter = list.adapter;
        list.variable->setValue({"c"});
    }
    EXPECT_TRUE(adapter.expired());
    EXPECT_TRUE(variable.expired());

    // A variable that lives on does not keep the adapter either, and its next change finds none.
    auto kept = StraightReadWriteVariable<List>::create({"a"});
    // The returned shared pointer is a temporary that dies at the end of this statement, so the
    // adapter could survive only if the variable owned it.
    adapter = GenericListDataAdapter<std::string>::create(kept);
    EXPECT_TRUE(adapter.expired());
    // Must pass quietly: the subscriber is gone, and a notification that reached it would touch
    // freed memory.
    kept->setValue({"b"});
}

TEST(DataListControllerTest, ASelectionThatMayNotBeEmptyKeepsARow) {
    DataListTableControllerConfiguration config;
    config.disallowsSelection = false;
    config.allowsEmptySelection = false;
    DataList keeping({"a", "b", "c"}, config);
    QItemSelectionModel* selection = keeping.controller->tableView()->selectionModel();
    EXPECT_EQ(selection->selectedRows().size(), 1); // a row is selected from the start
    keeping.controller->tableView()->selectRow(2);
    keeping.controller->tableView()->clearSelection();
    ASSERT_EQ(selection->selectedRows().size(), 1);
    EXPECT_EQ(selection->selectedRows()[0].row(), 2); // the row deselected last stays selected
    // The new list has two rows, so the selected row 2 no longer exists and the reload has to
    // settle on another one.
    keeping.variable->setValue({"x", "y"});
    EXPECT_EQ(selection->selectedRows().size(), 1);

    config.allowsEmptySelection = true;
    DataList emptying({"a", "b", "c"}, config);
    emptying.controller->tableView()->selectRow(1);
    emptying.controller->tableView()->clearSelection();
    EXPECT_TRUE(emptying.controller->tableView()->selectionModel()->selectedRows().isEmpty());
}

TEST(DataListControllerDeathTest, DeletingWithoutAControllerStopsTheProgram) {
    auto variable = StraightReadWriteVariable<List>::create({"a", "b"});
    // No controller is made for this adapter. The list has two elements, so the stop does not come
    // from the rule that keeps the last one.
    auto adapter = GenericListDataAdapter<std::string>::create(variable);
    EXPECT_DEATH(adapter->deleteAt(0), "only through its table controller");
}

} // namespace
