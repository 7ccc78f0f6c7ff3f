#include "X11WindowTestDesktop.h"
#include "app/DesktopDockModeStep.h"
#include "app/MainInterface.h"
#include "engine/BreakState.h"
#include "engine/DisabledFor2HoursState.h"
#include "engine/DisabledFor4HoursState.h"
#include "engine/DisabledForRestOfTodayState.h"
#include "engine/Engine.h"
#include "engine/RegisteredDefaults.h"
#include "engine/StateMachine.h"
#include "engine/WorkingState.h"
#include "platform/core/Defaults.h"
#include "platform/qt/Application.h"
#include "platform/qt/DockTile.h"
#include "platform/qt/StatusItem.h"
#include "support/TemporaryXdgDirs.h"

#include <QAction>
#include <QMenu>
#include <gtest/gtest.h>
#include <map>
#include <set>

namespace {

// Whether some responder on the item's route answers its selector. From the
// state machine on, the route goes to whichever state is current: any of the
// engine's states may answer.
bool answered(const MainInterface::MenuCommand& command, const Engine& engine) {
    for (Responder* link = command.route(); link; link = link->nextResponder()) {
        if (link->respondsTo(command.selector))
            return true;
        if (link != &engine.stateMachine())
            continue;
        const std::vector<Responder*> states{
            &engine.workingState(), &engine.breakState(), &engine.disabledFor2HoursState(),
            &engine.disabledFor4HoursState(), &engine.disabledForRestOfTodayState()};
        for (Responder* state : states)
            for (Responder* inner = state; inner; inner = inner->nextResponder())
                if (inner->respondsTo(command.selector))
                    return true;
        return false;
    }
    return false;
}

// The title of the menu an item sits in.
std::string menuTitleOf(QAction* item) {
    for (QObject* owner : item->associatedObjects())
        if (auto* menu = qobject_cast<QMenu*>(owner))
            return menu->title().toStdString();
    return {};
}

// The main interface as the program builds it, in Dock and in dockless mode,
// on a desktop with a tray host.
class MenuCommandsOnX11 : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(waitFor([] { return StatusItem::isSystemTrayAvailable(); }, 10000));
        defaults = std::make_unique<Defaults>(dirs.defaultsPath());
        RegisteredDefaults::registerDefaults(*defaults, &dockModeStep);
        int argc = 0;
        application = std::make_unique<Application>(argc, nullptr);
    }
    void TearDown() override {
        application.reset();
        defaults.reset();
    }

    // Every item of the interface's menus reaches a handler.
    void expectEveryItemAnswered(const MainInterface& interface, const char* mode) {
        ASSERT_FALSE(interface.menuCommands().empty());
        for (const auto& command : interface.menuCommands())
            EXPECT_TRUE(answered(command, interface.engine()))
                << mode << ": nothing answers \"" << command.selector.name() << "\" of "
                << (command.inStatusMenu ? "the tray menu" : "the main menu") << " item \""
                << command.item->text().toStdString() << "\"";
    }

    TemporaryXdgDirs dirs;
    std::unique_ptr<Defaults> defaults;
    DesktopDockModeStep dockModeStep;
    std::unique_ptr<Application> application;
};

TEST_F(MenuCommandsOnX11, EveryMenuItemReachesAHandlerAndDocklessTheTrayMenuOffersTheMainMenu) {
    // The main menu's commands, by selector, with the menu each is in.
    std::map<std::string, std::string> mainMenu;
    {
        auto interface = MainInterface::build(*defaults, true);
        ASSERT_TRUE(interface->dockTile().isDockMode());
        expectEveryItemAnswered(*interface, "Dock mode");
        for (const auto& command : interface->menuCommands())
            if (!command.inStatusMenu)
                mainMenu[command.selector.name()] = menuTitleOf(command.item);
    }
    ASSERT_FALSE(mainMenu.empty());
    for (const char* submenu : {"Debug", "Help"})
        ASSERT_TRUE(
            std::any_of(mainMenu.begin(), mainMenu.end(), [&](const auto& c) { return c.second == submenu; }))
            << "the main menu has a " << submenu << " menu";

    auto interface = MainInterface::build(*defaults, false);
    ASSERT_FALSE(interface->dockTile().isDockMode()) << "with a tray, dockless mode has no main window";
    expectEveryItemAnswered(*interface, "dockless mode");
    std::map<std::string, std::string> trayMenu;
    for (const auto& command : interface->menuCommands()) {
        EXPECT_TRUE(command.inStatusMenu) << "no main menu without the Dock";
        trayMenu[command.selector.name()] = menuTitleOf(command.item);
    }
    for (const auto& [selector, menu] : mainMenu) {
        const auto found = trayMenu.find(selector);
        EXPECT_NE(found, trayMenu.end())
            << "the main menu's \"" << selector << "\" (" << menu << ") is not in the dockless tray menu";
        // The Debug and Help menus come as submenus of the tray menu.
        if (found != trayMenu.end() && (menu == "Debug" || menu == "Help")) {
            EXPECT_EQ(found->second, menu) << selector;
        }
    }
}

} // namespace
