#pragma once

#include "platform/layout/TabViewItem.h"

#include <QWidget>

#include <functional>
#include <memory>
#include <string>
#include <vector>

// A view that shows one of its pages at a time, without tabs or border: the selected item's view
// is a subview that fills the tab view (internal constraints; its autoresizing translation is turned
// off), the other pages' views are out of the tree. The first page added is selected.
class TabView : public QWidget {
    Q_OBJECT
public:
    explicit TabView(QWidget* parent = nullptr);
    ~TabView() override;

    int numberOfTabViewItems() const { return int(items_.size()); }
    const std::vector<std::unique_ptr<TabViewItem>>& tabViewItems() const { return items_; }
    TabViewItem* tabViewItemAtIndex(int index) const;
    int indexOfTabViewItem(const TabViewItem* item) const;
    // -1 when no item has the identifier.
    int indexOfTabViewItemWithIdentifier(const std::string& identifier) const;

    // The tab view takes ownership. Answers the item.
    TabViewItem* addTabViewItem(std::unique_ptr<TabViewItem> item);
    TabViewItem* insertTabViewItem(std::unique_ptr<TabViewItem> item, int index);
    // Hands the item back; when it was selected, the first remaining item is selected.
    std::unique_ptr<TabViewItem> removeTabViewItem(TabViewItem* item);

    TabViewItem* selectedTabViewItem() const { return selected_; }
    // Ignored for an item of another tab view.
    void selectTabViewItem(TabViewItem* item);
    void selectTabViewItemAtIndex(int index);
    // Does nothing when no item has the identifier.
    void selectTabViewItemWithIdentifier(const std::string& identifier);

    // Called after the selection changed.
    std::function<void(TabViewItem*)> onSelectionChanged;

private:
    friend class TabViewItem;
    void showSelected();
    void viewChanged(TabViewItem* item);

    std::vector<std::unique_ptr<TabViewItem>> items_;
    TabViewItem* selected_ = nullptr;
};
