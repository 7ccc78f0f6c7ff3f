#include "platform/layout/TabViewItem.h"

#include "platform/layout/TabView.h"

TabViewItem::TabViewItem(std::string identifier)
    : identifier_(std::move(identifier)) {}

TabViewItem::~TabViewItem() {
    // A page out of the tree belongs to its item; the selected page goes with the tab view.
    if (view_ && !view_->parentWidget())
        delete view_.data();
}

void TabViewItem::setView(QWidget* view) {
    if (view == view_)
        return;
    QWidget* old = view_;
    view_ = view;
    if (tabView_ && tabView_->selectedTabViewItem() == this) {
        if (old && old->parentWidget() == tabView_)
            old->setParent(nullptr);
        tabView_->viewChanged(this);
    } else if (view && view->parentWidget()) {
        view->setParent(nullptr);
    }
}
