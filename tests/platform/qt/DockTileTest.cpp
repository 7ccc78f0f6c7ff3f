/*
 * Checks when the program uses a dock window and what the two modes offer. The mode is given to
 * the constructor: dock mode builds a main window with a menu bar, dockless mode has neither, yet
 * the same calls have to work in both.
 */
#include "platform/qt/DockTile.h"
#include "platform/qt/DockWindow.h"

#include <QMenuBar>
#include <gtest/gtest.h>

TEST(DockTileTest, ModeFollowsTheSettingUnlessThereIsNoTray) {
    // The first argument is the dockless setting, the second says whether there is a tray. Only
    // dockless with a tray, (true, true), does without the dock.
    EXPECT_TRUE(DockTile::shouldUseDockMode(false, true));
    EXPECT_FALSE(DockTile::shouldUseDockMode(true, true));
    EXPECT_TRUE(DockTile::shouldUseDockMode(true, false))
        << "dockless without a tray would leave nothing to click";
    EXPECT_TRUE(DockTile::shouldUseDockMode(false, false));
}

TEST(DockTileTest, DockModeHasAMainWindowWithTheMenuBar) {
    DockTile dock(true);
    ASSERT_NE(dock.mainWindow(), nullptr);
    ASSERT_NE(dock.menuBar(), nullptr);
    dock.menuBar()->addMenu("Ostrel 5");
    dock.show("Ostrel 5");
    EXPECT_TRUE(dock.mainWindow()->isVisible());
    EXPECT_EQ(dock.mainWindow()->windowTitle(), QString("Ostrel 5"));
    EXPECT_EQ(dock.mainWindow()->height(), dock.menuBar()->sizeHint().height()) << "nothing but the menu bar";
    // Closing the window keeps the taskbar entry.
    dock.mainWindow()->close();
    EXPECT_TRUE(dock.mainWindow()->isVisible() || dock.mainWindow()->isMinimized());

    DockTile dockless(false);
    EXPECT_EQ(dockless.mainWindow(), nullptr);
    EXPECT_EQ(dockless.menuBar(), nullptr);
    // There is no window to title or open in this mode; the call must still return normally.
    dockless.show("Ostrel 5");
}

TEST(DockTileTest, ImageIsSetOnlyWhenItChanges) {
    DockTile dock(false);
    dock.setImage(Image::named("Icon"));
    // Fetched again by name but equal to the image already set, so no second update is counted.
    dock.setImage(Image::named("Icon"));
    EXPECT_EQ(dock.imageUpdateCount(), 1);
    dock.setImage(Image::named("Red"));
    EXPECT_EQ(dock.imageUpdateCount(), 2);
    EXPECT_EQ(dock.image(), Image::named("Red"));
}
