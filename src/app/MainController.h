#pragma once

#include "app/StatusAppearance.h"
#include "engine/MainControllerProtocol.h"
#include "platform/core/ObserverId.h"
#include "platform/core/Responder.h"
#include "platform/qt/ApplicationDelegate.h"
#include "platform/qt/WorkItem.h"
#include "shortcuts/ShortcutsApplicationDelegate.h"

#include <QPointer>
#include <memory>
#include <string>

class AboutPanel;
class ActivityCustomWindow;
class AssistantController;
class DefaultsPersistenceManager;
class PreferencesController;
class StretchManagerController;
class Defaults;
class LaunchSteps;
class QAbstractButton;
class QAction;
class QMenu;
class QWidget;
class StatusItem;
class StretchWindowController;

// The application's delegate and the hub of the application shell: runs the
// launch sequence, saves the states' parameters at quit, keeps the activity
// window in step with the application's activation, redraws the tray icon and
// the Dock tile after every tick, and offers the menu and hot-key commands.
//
// The engine's interface comes first: the state machine calls it on every
// tick, and a call through the first base needs no adjusting thunk, which the
// compiler would place among the class's cold code. The working state reaches
// the activity window through DesktopActivityWindowControl for the same reason.
class MainController : public MainControllerProtocol,
                       public Responder,
                       public ApplicationDelegate,
                       public ShortcutsApplicationDelegate {
public:
    // The one instance, once the main interface has woken it; null before.
    static MainController* sharedInstance();

    explicit MainController(Defaults* defaults = nullptr);
    ~MainController() override;

    void awakeFromNib();

    // ApplicationDelegate
    void applicationDidFinishLaunching() override;
    TerminateReply applicationShouldTerminate() override;
    void applicationDidBecomeActive() override;
    void applicationDidResignActive() override;

    // Re-creates the tray icon for the current "statusMenuMode".
    void resetStatusItem();
    // Applies what the current state shows to the tray icon and the Dock tile.
    void updateMenuAndIcon(const StatusAppearance& state);
    // What the state machine calls after every tick, with the current state.
    void updateMenuAndIconUsingState(BaseState& state) override;
    StatusItem* statusItem() const { return m_statusItem.get(); }
    const Image& currentDockImage() const { return m_currentDockImage; }

    // What the working state asks of the activity window, on every tick.
    void showActivityWindow();
    void hideActivityWindow();
    void disableMenuShortcuts() override {}
    bool acceptsFirstResponder() const { return true; }
    bool needsPanelToBecomeKey() const { return false; }
    void setFront();
    // Whether the application has been told to quit and is on its way out
    // (a quit during a launch-time dialog ends the launch there).
    bool isQuitting() const;

    // Commands (also reachable as selectors: "bringToFront:" and so on).
    void bringToFront(Object* sender) override;
    void attemptBringToFront(Object* sender);
    void attemptToStartBreak(Object* sender) override;
    void attemptToSkipBreak(Object* sender) override;
    void attemptToEndBreak(Object* sender) override;
    void attemptToDelayFor1Minute(Object* sender) override;
    void attemptToDelayFor5Minutes(Object* sender) override;
    void attemptToDisableFor2Hours(Object* sender) override;
    void showPreferencesDialog(Object* sender);
    void showSetupAssistant(Object* sender) override;
    void showStretchManager(Object* sender);
    void showCustomAboutBox(Object* sender);
    void showManual(Object* sender);
    void showContactDetails(Object* sender);
    void showJoinMailingListDialog(Object* sender);
    void resetActivityMonitorPositionLeftBottom(Object* sender);
    void resetActivityMonitorPositionRightBottom(Object* sender) override;
    void actionOne(Object* sender);
    void testStretchWindow(Object* sender);
    void actionTwo(Object* sender);
    void debugShowMessage(Object* sender);

    // ShortcutsApplicationDelegate
    QWidget* mainContentView() const override { return m_mainContentView; }

    static constexpr const char* manualAddress = "https://ostrel.app/manual/";
    static constexpr const char* contactAddress = "https://ostrel.app/contact/";

    // Outlets, connected by the main interface.
    Responder* activityMonitor = nullptr;
    ActivityCustomWindow* window = nullptr;
    QMenu* dockMenu = nullptr;
    QAction* debugMenu = nullptr;
    QAction* checkForUpdateMenuItem = nullptr;
    QAction* checkForUpdateSeparatorItem = nullptr;
    QAction* applicationNameMenuItem = nullptr;
    QAction* aboutMenuItem = nullptr;
    QAction* hideMenuItem = nullptr;
    QAction* quitMenuItem = nullptr;
    QAction* disableMenuItem = nullptr;
    QAction* reenableMenuItem = nullptr;
    QAction* helpMenuItem = nullptr;
    QAbstractButton* flashOSTCheckbox = nullptr;
    QAction* bringToFrontMenuItem = nullptr;
    QAction* secondQuitMenuItem = nullptr;
    QAction* secondReenableMenuItem = nullptr;
    QAction* secondDisableMenuItem = nullptr;
    QAction* secondAboutMenuItem = nullptr;
    QMenu* popupMenu = nullptr;
    // The tray menu's first item, which shows the tray's title, and the
    // separator under it.
    QAction* statusTextMenuItem = nullptr;
    QAction* statusTextSeparatorItem = nullptr;
    StretchWindowController* stretchController = nullptr;
    AssistantController* assistantController = nullptr;
    PreferencesController* preferencesController = nullptr;
    StretchManagerController* stretchManagerController = nullptr;
    // Where the configuration builder finds the working and break states.
    const DefaultsPersistenceManager* persistenceManager = nullptr;
    void setMainContentView(QWidget* view) { m_mainContentView = view; }

    // The steps of the launch sequence and of the quit; set by the main interface.
    LaunchSteps* launchSteps = nullptr;

    Defaults& defaults() const;

private:
    void registerCommands();
    void send(const char* selector);

    Defaults* m_defaults = nullptr;
    std::unique_ptr<StatusItem> m_statusItem;
    // The state the status item shows as it last gave itself; none when the
    // item was drawn otherwise since (made again, cleared, or given an
    // appearance directly), so that the next redraw draws in full.
    BaseState* m_drawnState = nullptr;
    Image m_currentDockImage;
    bool m_hasDockImage = false;
    QWidget* m_mainContentView = nullptr;
    QPointer<AboutPanel> m_aboutPanel;
    WorkItem m_setFrontLater;
};
