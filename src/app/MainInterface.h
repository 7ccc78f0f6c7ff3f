#pragma once

#include "platform/core/Selector.h"

#include <functional>
#include <memory>
#include <vector>

class ActivityCustomWindow;
class ActivityGaugeView;
class AssistantInterface;
class BreakContentView;
class Defaults;
class DefaultsFileWatcher;
class DesktopActivityWindowControl;
class DesktopApplicationControl;
class DesktopBreakScreen;
class DesktopDarkModeSource;
class DesktopHotKeyHints;
class DesktopLaunchSteps;
class DockManager;
class DockTile;
class Engine;
class IdleSource;
class LogindWakeSource;
class MainController;
class PreferencesController;
class Responder;
class SoftwareUpdater;
class StretchManagerController;
class QAction;
class QMenu;
class QMenuBar;
class StretchCollectionManager;
class StretchWindow;
class StretchWindowController;
class TipCollectionManager;
class TrayTemplateColor;

// The main interface: builds the application's long-lived objects, connects
// their outlets, makes the main menu and the tray menu with their command
// route, then wakes the objects in creation order. Everything it makes lives
// for the whole run.
class MainInterface {
public:
    // Builds everything; the application object must exist and the settings
    // must be registered. `dockMode` asks for the main window with the main
    // menu (used as well when there is no system tray).
    static std::unique_ptr<MainInterface> build(Defaults& defaults, bool dockMode);
    ~MainInterface();

    MainController& mainController() const { return *m_mainController; }
    Engine& engine() const { return *m_engine; }
    StretchWindowController& stretchController() const { return *m_stretchController; }
    BreakContentView& breakContentView() const { return *m_breakContent; }
    ActivityCustomWindow& activityWindow() const { return *m_activityWindow; }
    ActivityGaugeView& activityGauge() const { return *m_activityGauge; }
    DesktopLaunchSteps& launchSteps() const { return *m_launchSteps; }
    DockTile& dockTile() const { return *m_dockTile; }
    AssistantInterface& assistant() const { return *m_assistant; }
    PreferencesController& preferences() const { return *m_preferences; }
    StretchManagerController& stretchManager() const { return *m_stretchManager; }
    DockManager& dockManager() const { return *m_dockManager; }
    SoftwareUpdater& softwareUpdater() const { return *m_softwareUpdater; }
    QMenu& statusMenu() const { return *m_statusMenu; }

    // A menu item and its command: the selector, sent along the route that
    // starts at `route()` (the application object for the break commands and
    // the application's own, then the activity monitor and the current state).
    struct MenuCommand {
        QAction* item;
        Selector selector;
        std::function<Responder*()> route;
        bool inStatusMenu;
    };
    // Every command item, in creation order (main menu first, then the tray menu).
    const std::vector<MenuCommand>& menuCommands() const { return m_commands; }

private:
    MainInterface(Defaults& defaults, bool dockMode);
    void buildObjects();
    void buildEngine();
    void buildMainMenu(QMenuBar* bar);
    // In dockless mode the tray menu also offers every command of the main menu.
    void buildStatusMenu(bool dockless);
    void addInformationCommands(QMenu* menu, bool withAssistantStretchesAndUpdates);
    void addBreakCommands(QMenu* menu);
    void addDisableCommands(QMenu* menu);
    void addActivityMonitorCommands(QMenu* menu);
    void addDebugCommands(QMenu* debug);
    void addHelpCommands(QMenu* help);
    QAction* commandItem(QMenu* menu, const char* title, std::function<Responder*()> route,
                         const char* selector);
    QAction* applicationItem(QMenu* menu, const char* title, const char* selector);
    QAction* controllerItem(QMenu* menu, const char* title, const char* selector);
    QAction* targetItem(QMenu* menu, const char* title, Responder* target, const char* selector);
    bool isInStatusMenu(QMenu* menu) const;
    void awake();

    Defaults& m_defaults;
    bool m_dockMode = true;
    std::unique_ptr<DefaultsFileWatcher> m_fileWatcher;
    std::unique_ptr<MainController> m_mainController;
    std::unique_ptr<TrayTemplateColor> m_trayTemplateColor;
    std::unique_ptr<DesktopLaunchSteps> m_launchSteps;
    std::unique_ptr<StretchCollectionManager> m_stretches;
    std::unique_ptr<TipCollectionManager> m_tips;
    std::unique_ptr<StretchWindowController> m_stretchController;
    StretchWindow* m_stretchWindow = nullptr;
    BreakContentView* m_breakContent = nullptr;
    ActivityCustomWindow* m_activityWindow = nullptr;
    ActivityGaugeView* m_activityGauge = nullptr;
    std::unique_ptr<DockTile> m_dockTile;
    std::unique_ptr<AssistantInterface> m_assistant;
    std::unique_ptr<StretchManagerController> m_stretchManager;
    std::unique_ptr<DockManager> m_dockManager;
    std::unique_ptr<SoftwareUpdater> m_softwareUpdater;
    std::unique_ptr<IdleSource> m_idleSource;
    std::unique_ptr<LogindWakeSource> m_wakeSource;
    std::unique_ptr<DesktopApplicationControl> m_applicationControl;
    std::unique_ptr<DesktopBreakScreen> m_breakScreen;
    std::unique_ptr<DesktopActivityWindowControl> m_activityWindowControl;
    std::unique_ptr<DesktopDarkModeSource> m_darkMode;
    std::unique_ptr<DesktopHotKeyHints> m_hotKeyHints;
    std::unique_ptr<Engine> m_engine;
    std::unique_ptr<PreferencesController> m_preferences;
    QMenu* m_statusMenu = nullptr;
    std::vector<MenuCommand> m_commands;
};
