/*
 * Checks what happens when the menu of a pull-down button is about to open, and how the way the
 * button is built affects item enabling. The items and the press closure write to one list, whose
 * order shows the path through nested menus.
 */
#include "toolkit/ControlSize.h"
#include "toolkit/PullDownButtonBrick.h"

#include "foundation/SmartMenuItem.h"

#include <QMenu>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(PullDownButtonBrickTest, OpeningRefreshesItemsDepthFirstWithAPressPerMenu) {
    PullDownButtonBrick brick("Actions");
    std::vector<std::string> calls;
    brick.buttonPressFunction = [&] { calls.push_back("press"); };
    QMenu* top = brick.itemMenu();
    // name is captured by value because the parameter is gone when the update runs; calls outlives
    // the items' use of it and is captured by reference.
    auto smart = [&](const char* name, QMenu* menu) {
        auto* item = new SmartMenuItem(
            name, [] {}, [&calls, name](QAction*) { calls.push_back(name); }, menu);
        menu->addAction(item);
        return item;
    };
    SmartMenuItem* first = smart("first", top);
    auto* firstSub = new QMenu(top);
    smart("first.a", firstSub);
    first->setMenu(firstSub);
    SmartMenuItem* second = smart("second", top);
    auto* secondSub = new QMenu(top);
    smart("second.a", secondSub);
    second->setMenu(secondSub);

    // One signal on the top menu covers the submenus too. Each of the three menus starts with its
    // own press, and the submenu of first is finished before second is updated.
    emit top->aboutToShow();
    EXPECT_EQ(calls, (std::vector<std::string>{"press", "first", "press", "first.a", "second", "press",
                                               "second.a"}));
}

TEST(PullDownButtonBrickTest, ATitledBrickTurnsAutomaticEnablingOffAnImageBrickKeepsIt) {
    PullDownButtonBrick titled("Menu");
    EXPECT_FALSE(titled.autoenablesItems());
    PullDownButtonBrick pictured(Image::named("gear"));
    EXPECT_TRUE(pictured.autoenablesItems());
    titled.small();
    EXPECT_EQ(titled.font().pixelSize(), 11);
    EXPECT_EQ(titled.font().family(), systemFontOfSize(11).family());
    titled.regular();
    EXPECT_EQ(controlSize(&titled), ControlSize::regular);
}

TEST(PullDownButtonBrickDeathTest, LoadingFromAnArchiveStopsTheProgram) {
    EXPECT_DEATH(PullDownButtonBrick::initWithCoder(), "Fatal error");
}

} // namespace
