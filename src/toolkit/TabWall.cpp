/*
 * Keeps one tab page per wall and finds the page again through a map from wall to tab item. Only
 * walls made by createNewWall enter the map, so lookups of others fail quietly.
 */
#include "toolkit/TabWall.h"

#include "toolkit/ViewConstraints.h"
#include "toolkit/Wall.h"

#include "platform/layout/LayoutView.h"
#include "platform/layout/TabViewItem.h"

#include <memory>
#include <string>

TabWall::TabWall(QWidget* parent)
    : TabView(parent) {
    setGeometry(0, 0, 0, 0);
    LayoutView::of(this)->setTranslatesAutoresizingMaskIntoConstraints(false);
    setAutoFillBackground(false);
}

Wall* TabWall::createNewWall() {
    const int index = numberOfTabViewItems();
    auto item = std::make_unique<TabViewItem>(std::to_string(index));
    // Every page has a view of its own, as a new tab item does.
    item->setView(new QWidget());
    auto* wall = new Wall();
    if (QWidget* page = item->view()) {
        addView(page, wall, [](LayoutConstraintMaker& make) { make.fillContainer(); });
        // Recorded before the item is moved into the tab view; the move hands over ownership but
        // leaves the object, and so this raw pointer, where it was.
        m_contentWallToTabViewItemDict[wall] = item.get();
    }
    addTabViewItem(std::move(item));
    return wall;
}

void TabWall::switchToWall(Wall* wall) {
    const auto found = m_contentWallToTabViewItemDict.find(wall);
    if (found == m_contentWallToTabViewItemDict.end())
        return;
    // Leaving early here keeps the redisplay count to real page changes.
    if (selectedTabViewItem() == found->second)
        return;
    selectTabViewItem(found->second);
    ++m_redisplayRequests;
    update();
}

bool TabWall::isCurrentWall(Wall* wall) const {
    const auto found = m_contentWallToTabViewItemDict.find(wall);
    // Without a selected page no wall is current, even one that is in the map.
    if (found == m_contentWallToTabViewItemDict.end() || !selectedTabViewItem())
        return false;
    return selectedTabViewItem() == found->second;
}
