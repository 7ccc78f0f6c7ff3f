/*
 * Shows one page at a time by moving widgets in and out of the widget tree. Selecting an item
 * unparents the old page; showSelected then adopts the new one and pins it to the four edges.
 * items_ owns the items and selected_ points at one of them, so an item has to be in the list
 * before it can be selected. A replaced view of the selected item comes in through viewChanged.
 */
#include "platform/layout/TabView.h"

#include "platform/layout/LayoutConstraint.h"
#include "platform/layout/LayoutView.h"

#include <algorithm>

TabView::TabView(QWidget* parent)
    : QWidget(parent) {
    LayoutView::of(this);
}

TabView::~TabView() {
    // The items are destroyed after this body, and each deletes its page if it has no parent. The
    // selected page is still a child here and goes with the QWidget base.
    for (auto& item : items_)
        item->tabView_ = nullptr;
}

TabViewItem* TabView::tabViewItemAtIndex(int index) const {
    return index >= 0 && index < numberOfTabViewItems() ? items_[size_t(index)].get() : nullptr;
}

int TabView::indexOfTabViewItem(const TabViewItem* item) const {
    for (size_t i = 0; i < items_.size(); ++i) {
        if (items_[i].get() == item)
            return int(i);
    }
    return -1;
}

int TabView::indexOfTabViewItemWithIdentifier(const std::string& identifier) const {
    for (size_t i = 0; i < items_.size(); ++i) {
        if (items_[i]->identifier() == identifier)
            return int(i);
    }
    return -1;
}

TabViewItem* TabView::addTabViewItem(std::unique_ptr<TabViewItem> item) {
    return insertTabViewItem(std::move(item), numberOfTabViewItems());
}

TabViewItem* TabView::insertTabViewItem(std::unique_ptr<TabViewItem> item, int index) {
    if (!item)
        return nullptr;
    TabViewItem* added = item.get();
    added->tabView_ = this;
    if (added->view_ && added->view_->parentWidget())
        added->view_->setParent(nullptr);
    // With 3 items, index 9 becomes 3 (append) and index -2 becomes 0.
    index = std::clamp(index, 0, numberOfTabViewItems());
    items_.insert(items_.begin() + index, std::move(item));
    // Has to follow the insertion, because selectTabViewItem ignores items it can't find in the
    // list.
    if (!selected_)
        selectTabViewItem(added);
    return added;
}

std::unique_ptr<TabViewItem> TabView::removeTabViewItem(TabViewItem* item) {
    const int index = indexOfTabViewItem(item);
    if (index < 0)
        return nullptr;
    // Moved out before the erase, which would otherwise destroy the item.
    std::unique_ptr<TabViewItem> removed = std::move(items_[size_t(index)]);
    items_.erase(items_.begin() + index);
    if (selected_ == item) {
        // Cleared first, so that selecting the successor does not treat the removed item as the
        // old selection. When no item remains, onSelectionChanged is not called.
        selected_ = nullptr;
        if (item->view_ && item->view_->parentWidget() == this)
            item->view_->setParent(nullptr);
        LayoutView::of(this)->setContainerLayout({}, {});
        if (!items_.empty())
            selectTabViewItem(items_.front().get());
    }
    removed->tabView_ = nullptr;
    return removed;
}

void TabView::selectTabViewItem(TabViewItem* item) {
    if (!item || item == selected_ || indexOfTabViewItem(item) < 0)
        return;
    if (selected_ && selected_->view_ && selected_->view_->parentWidget() == this)
        selected_->view_->setParent(nullptr);
    // Set before showSelected, which reads it; the callback comes last and so finds the new page
    // in place.
    selected_ = item;
    showSelected();
    if (onSelectionChanged)
        onSelectionChanged(item);
}

void TabView::selectTabViewItemAtIndex(int index) {
    selectTabViewItem(tabViewItemAtIndex(index));
}

void TabView::selectTabViewItemWithIdentifier(const std::string& identifier) {
    // An unknown identifier gives -1, which becomes a null item that selectTabViewItem ignores.
    selectTabViewItemAtIndex(indexOfTabViewItemWithIdentifier(identifier));
}

void TabView::viewChanged(TabViewItem* item) {
    if (item == selected_)
        showSelected();
}

void TabView::showSelected() {
    std::vector<LayoutConstraintPtr> constraints;
    QWidget* page = selected_ ? selected_->view_.data() : nullptr;
    if (page) {
        if (page->parentWidget() != this)
            page->setParent(this);
        LayoutView::of(page)->setTranslatesAutoresizingMaskIntoConstraints(false);
        // Qt hides a widget when its parent changes, so an adopted page must be shown again.
        page->show();
        using A = LayoutAttribute;
        for (A attribute : {A::top, A::bottom, A::left, A::right}) {
            auto constraint =
                LayoutConstraint::create(page, attribute, LayoutRelation::equal, this, attribute, 1, 0);
            constraint->setIdentifier("tab-page");
            constraints.push_back(std::move(constraint));
        }
    }
    LayoutView::of(this)->setContainerLayout(std::move(constraints), {});
}
