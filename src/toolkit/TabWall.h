#pragma once

#include "platform/layout/TabView.h"

#include <map>

class TabViewItem;
class Wall;

// A tab view without tabs or border whose pages are walls; one is shown at a time.
class TabWall : public TabView {
    Q_OBJECT
public:
    // The original platform's tab view type without tabs and without border.
    static constexpr int noTabsNoBorderTabViewType = 6;

    explicit TabWall(QWidget* parent = nullptr);

    int tabViewType() const { return m_tabViewType; }
    bool drawsBackground() const { return m_drawsBackground; }

    // A new page (its identifier the number of pages before it) holding a new
    // wall that fills it; returns the wall, whose factory is now current.
    Wall* createNewWall();
    // Shows the wall's page; nothing for a wall this tab wall did not make or
    // that is shown already.
    void switchToWall(Wall* wall);
    // Whether the wall's page is the one shown.
    bool isCurrentWall(Wall* wall) const;

    // How many times a switch asked for the tab wall to be redrawn.
    int redisplayRequests() const { return m_redisplayRequests; }

private:
    std::map<const Wall*, TabViewItem*> m_contentWallToTabViewItemDict;
    int m_tabViewType = noTabsNoBorderTabViewType;
    bool m_drawsBackground = false;
    int m_redisplayRequests = 0;
};
