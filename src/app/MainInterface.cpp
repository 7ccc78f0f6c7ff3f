/*
 * Builds the objects, menus and engine of the running application and keeps them alive. The three
 * steps of build depend on each other: buildObjects makes the controllers, windows and menus;
 * buildEngine hands them with the platform services to the engine and stores pointers to the
 * engine's parts back in them; awake starts the objects once those pointers are set. The objects
 * refer to each other by raw pointers, so this interface has to outlive their use. A menu command
 * travels as a selector: its item looks up the first receiver when triggered and asks it to
 * perform the selector.
 */
#include "app/MainInterface.h"

#include "app/ActivityCustomWindow.h"
#include "app/ActivityGaugeView.h"
#include "app/AppTimers.h"
#include "app/AssistantInterface.h"
#include "app/AudioManager.h"
#include "app/BreakContentView.h"
#include "app/DesktopActivityWindowControl.h"
#include "app/DesktopApplicationControl.h"
#include "app/DesktopBreakScreen.h"
#include "app/DesktopDarkModeSource.h"
#include "app/DesktopHotKeyHints.h"
#include "app/DesktopLaunchSteps.h"
#include "app/DockManager.h"
#include "app/MainController.h"
#include "app/MessageCenter.h"
#include "app/MiniIconHelper.h"
#include "app/PreferencesController.h"
#include "app/SoftwareUpdater.h"
#include "app/StretchBackgroundView.h"
#include "app/StretchCollectionManager.h"
#include "app/StretchManagerController.h"
#include "app/StretchWindow.h"
#include "app/StretchWindowController.h"
#include "app/TipCollectionManager.h"
#include "app/TrayTemplateColor.h"
#include "engine/ActivityMonitor.h"
#include "engine/BreakState.h"
#include "engine/Engine.h"
#include "engine/EngineBuilder.h"
#include "engine/EngineServices.h"
#include "engine/StateMachine.h"
#include "engine/WorkingState.h"
#include "foundation/MacOSVersion.h"
#include "platform/core/Clock.h"
#include "platform/core/Defaults.h"
#include "platform/core/IdleSource.h"
#include "platform/dbus/LogindWakeSource.h"
#include "platform/qt/Application.h"
#include "platform/qt/DefaultsFileWatcher.h"
#include "platform/qt/DesktopIdleSource.h"
#include "platform/qt/DockTile.h"
#include "platform/qt/DockWindow.h"
#include "platform/qt/ImageRenderer.h"
#include "platform/qt/ModalGate.h"
#include "platform/qt/StatusItem.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

MainInterface::MainInterface(Defaults& defaults, bool dockMode)
    : m_defaults(defaults)
    , m_dockMode(dockMode) {}

// This body runs before the members are destroyed, so the main controller, the dock manager and
// the updater that tray items point at still exist while the menu goes. The two windows and the
// tray menu are held by raw pointers; deleting the menu takes its submenus and items along.
MainInterface::~MainInterface() {
    m_assistant.reset();
    m_preferences.reset();
    m_stretchManager.reset();
    delete m_activityWindow;
    delete m_stretchWindow;
    delete m_statusMenu;
}

std::unique_ptr<MainInterface> MainInterface::build(Defaults& defaults, bool dockMode) {
    std::unique_ptr<MainInterface> interface(new MainInterface(defaults, dockMode));
    interface->buildObjects();
    interface->buildEngine();
    interface->awake();
    return interface;
}

void MainInterface::buildObjects() {
    m_fileWatcher = std::make_unique<DefaultsFileWatcher>(m_defaults);
    // The composer is left with a shared object and captures nothing, so it may outlast this
    // interface.
    ImageRenderer::shared().setMiniIconComposer(
        [](const Image& image) { return MiniIconHelper::compose(image); });

    m_mainController = std::make_unique<MainController>(&m_defaults);
    MainController* controller = m_mainController.get();
    // The tray item is looked up at each colour change, because resetStatusItem replaces it and
    // there is none in mode 0.
    m_trayTemplateColor = std::make_unique<TrayTemplateColor>(MacOSVersion::singleton(), [controller] {
        if (StatusItem* item = controller->statusItem())
            item->templateColorChanged();
    });
    m_launchSteps = std::make_unique<DesktopLaunchSteps>(&m_defaults);
    m_mainController->launchSteps = m_launchSteps.get();

    // The break content, first held by its own window until the break screen
    // takes it at the end of launch.
    m_stretches = std::make_unique<StretchCollectionManager>(&m_defaults);
    m_tips = std::make_unique<TipCollectionManager>(&m_defaults);
    m_stretchWindow = new StretchWindow(
        Rect{0, 0, double(BreakContentView::preferredWidth), double(BreakContentView::preferredHeight)});
    m_breakContent = new BreakContentView;
    m_stretchWindow->setContentView(m_breakContent);
    m_stretchController = std::make_unique<StretchWindowController>();
    m_stretchController->window = m_stretchWindow;
    m_stretchController->contentView = m_breakContent;
    m_stretchController->stretchCollectionManager = m_stretches.get();
    m_stretchController->tipCollectionManager = m_tips.get();
    m_mainController->stretchController = m_stretchController.get();
    m_mainController->setMainContentView(m_breakContent);

    // The activity window: the gauge in a small fading window.
    m_activityWindow = CustomWindow::create<ActivityCustomWindow>(Rect{0, 0, 220, 44}, &m_defaults);
    m_activityWindow->setWindowTitle(QStringLiteral("Activity"));
    m_activityGauge = new ActivityGaugeView(nullptr, &m_defaults);
    m_activityWindow->setContentView(m_activityGauge);
    m_mainController->window = m_activityWindow;

    m_assistant = AssistantInterface::build(m_defaults);
    m_mainController->assistantController = &m_assistant->controller();
    m_stretchManager = std::make_unique<StretchManagerController>(&m_defaults);
    m_mainController->stretchManagerController = m_stretchManager.get();
    // Both of these must exist before the menus are built, since menu items keep their raw
    // addresses as targets.
    m_dockManager = std::make_unique<DockManager>(&m_defaults);
    m_softwareUpdater = std::make_unique<SoftwareUpdater>(&m_defaults);

    // The wish from the constructor goes in inverted, together with whether the desktop has a
    // system tray. From here on the tile's own mode decides which menus are built, not m_dockMode.
    const bool dockMode = DockTile::shouldUseDockMode(!m_dockMode, StatusItem::isSystemTrayAvailable());
    m_dockTile = std::make_unique<DockTile>(dockMode);
    if (Application* application = Application::shared())
        application->onApplicationIconChanged = [this](const Image& image) { m_dockTile->setImage(image); };
    // The main menu comes first, while m_statusMenu is still null, so the shared helpers take its
    // items for main menu items. The tray menu built next reuses some of the same outlets, but in
    // Dock mode it leaves out the commands that would overwrite them.
    if (QMenuBar* bar = m_dockTile->menuBar())
        buildMainMenu(bar);
    buildStatusMenu(!m_dockTile->isDockMode());
}

void MainInterface::buildEngine() {
    m_idleSource = DesktopIdleSource::choose();
    m_wakeSource = std::make_unique<LogindWakeSource>();
    m_applicationControl = std::make_unique<DesktopApplicationControl>();
    m_breakScreen = std::make_unique<DesktopBreakScreen>();
    // The content the debug command shows in its own window goes back to the
    // break screen when that window closes, at the latest when a break begins.
    StretchWindowController* content = m_stretchController.get();
    DesktopBreakScreen* breakScreen = m_breakScreen.get();
    m_stretchController->returnContent = [breakScreen] { breakScreen->prepare(); };
    m_breakScreen->willFadeIn = [content] { content->hideWindow(); };
    m_activityWindowControl = std::make_unique<DesktopActivityWindowControl>(*m_mainController);
    m_darkMode = std::make_unique<DesktopDarkModeSource>();
    m_hotKeyHints = std::make_unique<DesktopHotKeyHints>();

    // The services are plain addresses. Some belong to members of this interface, others are
    // shared objects, and they all have to stay alive as long as the engine uses them.
    EngineServices services;
    services.defaults = &m_defaults;
    services.clock = &Clock::system();
    services.idleSource = m_idleSource.get();
    services.timerScheduler = &AppTimers::scheduler();
    services.wakeSource = m_wakeSource.get();
    services.mainController = m_mainController.get();
    services.messages = &MessageCenter::defaultCenter();
    services.audio = &AudioManager::sharedAudioManager();
    services.activityWindow = m_activityWindowControl.get();
    services.breakScreen = m_breakScreen.get();
    services.breakContent = m_stretchController.get();
    services.application = m_applicationControl.get();
    services.darkMode = m_darkMode.get();
    services.hotKeyHints = m_hotKeyHints.get();
    services.applicationResponder = Application::shared();
    m_engine = EngineBuilder::build(services);

    // The outlets into the engine.
    m_mainController->activityMonitor = &m_engine->activityMonitor();
    m_mainController->persistenceManager = &m_engine->persistenceManager();
    m_stretchController->stateMachine = &m_engine->stateMachine();
    // The background and the gauge get the addresses of the engine's own parameter objects, which
    // are good only while m_engine lives.
    m_breakContent->backgroundView()->setBreakState(&m_engine->breakState().parameters());
    m_activityGauge->setWorkingState(&m_engine->workingState().parameters());
    Engine* engine = m_engine.get();
    // The launch steps were made before the engine existed and reach it through these hooks, which
    // have to be in place before the launch sequence starts.
    m_launchSteps->loadDefaults = [engine] { engine->loadDefaults(); };
    m_launchSteps->deliverLaunchGap = [engine] { engine->deliverTimeSinceLastQuit(); };
    m_launchSteps->writeDefaults = [engine] { engine->writeDefaults(); };

    // Takes a reference to the engine, so it is made only now, and the destructor resets it before
    // the engine goes.
    m_preferences = std::make_unique<PreferencesController>(*m_engine, &m_defaults);
    m_mainController->preferencesController = m_preferences.get();
}

// The route is a function and not a receiver, so the first responder is looked up at the moment of
// the click; when it gives null, the command is dropped. The connection copies the route before
// the record in m_commands takes it by move, so these two statements must keep their order: the
// other way round the item would hold an empty function.
QAction* MainInterface::commandItem(QMenu* menu, const char* title, std::function<Responder*()> route,
                                    const char* selector) {
    QAction* item = menu->addAction(QString::fromUtf8(title));
    const Selector command(selector);
    QObject::connect(item, &QAction::triggered, [route, command] {
        if (Responder* first = route())
            first->tryToPerform(command, nullptr);
    });
    m_commands.push_back(MenuCommand{item, command, std::move(route), isInStatusMenu(menu)});
    return item;
}

// Climbs the chain of parents, so a submenu counts too: Debug in the dockless tray menu has
// m_statusMenu as its parent and gives true. While the main menu is being built m_statusMenu is
// null and the answer is false.
bool MainInterface::isInStatusMenu(QMenu* menu) const {
    if (!m_statusMenu)
        return false;
    for (QObject* owner = menu; owner; owner = owner->parent())
        if (owner == m_statusMenu)
            return true;
    return false;
}

QAction* MainInterface::applicationItem(QMenu* menu, const char* title, const char* selector) {
    // The route of the break commands and of the application's own: the
    // application object, then the activity monitor and the current state.
    return commandItem(
        menu, title, []() -> Responder* { return Application::shared(); }, selector);
}

// These commands start at the main controller instead of the application object, so their
// selectors have to match names that registerCommands adds.
QAction* MainInterface::controllerItem(QMenu* menu, const char* title, const char* selector) {
    MainController* controller = m_mainController.get();
    return commandItem(
        menu, title, [controller]() -> Responder* { return controller; }, selector);
}

QAction* MainInterface::targetItem(QMenu* menu, const char* title, Responder* target, const char* selector) {
    return commandItem(
        menu, title, [target] { return target; }, selector);
}

// Serves both menus, and the comparison with m_statusMenu picks the outlet: the tray's About item
// goes into secondAboutMenuItem, the main menu's into aboutMenuItem. When the flag is false the
// last three items are left out, so checkForUpdateMenuItem keeps the item the main menu put there.
void MainInterface::addInformationCommands(QMenu* menu, bool withAssistantStretchesAndUpdates) {
    MainController& c = *m_mainController;
    QAction* about = controllerItem(menu, "About Ostrel 5", "showCustomAboutBox:");
    (menu == m_statusMenu ? c.secondAboutMenuItem : c.aboutMenuItem) = about;
    if (menu != m_statusMenu)
        menu->addSeparator();
    controllerItem(menu, "Preferences…", "showPreferencesDialog:");
    if (!withAssistantStretchesAndUpdates)
        return;
    controllerItem(menu, "Setup Assistant…", "showSetupAssistant:");
    controllerItem(menu, "Stretches…", "showStretchManager:");
    c.checkForUpdateMenuItem =
        targetItem(menu, "Check for Updates…", m_softwareUpdater.get(), "checkForUpdates:");
}

// These are the selectors that MainController's attemptTo commands send as well, so this menu's
// first item and attemptToStartBreak both end in "takeBreakNow:".
void MainInterface::addBreakCommands(QMenu* menu) {
    applicationItem(menu, "Take a Break Now", "takeBreakNow:");
    applicationItem(menu, "Skip This Break", "skipBreak:");
    applicationItem(menu, "Delay Break by 1 Minute", "add1Minute:");
    applicationItem(menu, "Delay Break by 5 Minutes", "add5Minutes:");
    applicationItem(menu, "End Break", "endBreakNow:");
}

// Called once for each menu that offers these commands. The tray's disable and re-enable items go
// into the "second" outlets, so they do not replace those of the main menu; the two longer disable
// items get no outlet.
void MainInterface::addDisableCommands(QMenu* menu) {
    MainController& c = *m_mainController;
    const bool tray = menu == m_statusMenu;
    (tray ? c.secondDisableMenuItem : c.disableMenuItem) =
        applicationItem(menu, "Disable Ostrel 5 for 2 Hours", "disableForTheNext2Hours:");
    applicationItem(menu, "Disable for 4 Hours", "disableForTheNext4Hours:");
    applicationItem(menu, "Disable for the Rest of Today", "disableForTheRestOfToday:");
    (tray ? c.secondReenableMenuItem : c.reenableMenuItem) =
        applicationItem(menu, "Re-enable Ostrel 5", "reenableOstrel:");
}

void MainInterface::addActivityMonitorCommands(QMenu* menu) {
    applicationItem(menu, "Show or Hide Activity Monitor", "toggleActivityMonitor:");
    controllerItem(menu, "Move Activity Monitor to Lower Left", "resetActivityMonitorPositionLeftBottom:");
    controllerItem(menu, "Move Activity Monitor to Lower Right", "resetActivityMonitorPositionRightBottom:");
}

// debugMenu holds the submenu's action and not the menu itself, because awakeFromNib hides the
// submenu by taking that action off whichever menu or bar shows it.
void MainInterface::addDebugCommands(QMenu* debug) {
    m_mainController->debugMenu = debug->menuAction();
    controllerItem(debug, "Show Break Content", "actionOne:");
    controllerItem(debug, "Fade Out Activity Monitor", "actionTwo:");
    controllerItem(debug, "Show Test Message", "debugShowMessage:");
    applicationItem(debug, "Set to Warning Level", "debugSetToWarningLevel:");
    applicationItem(debug, "Low Maximum Activity Level", "debugSetLowMaximumActivityLevel:");
}

void MainInterface::addHelpCommands(QMenu* help) {
    m_mainController->helpMenuItem = controllerItem(help, "Ostrel 5 Help", "showManual:");
    controllerItem(help, "Contact", "showContactDetails:");
    controllerItem(help, "Join the Mailing List…", "showJoinMailingListDialog:");
}

void MainInterface::buildMainMenu(QMenuBar* bar) {
    MainController& c = *m_mainController;
    QMenu* application = bar->addMenu(QStringLiteral("Ostrel 5"));
    c.applicationNameMenuItem = application->menuAction();
    addInformationCommands(application, true);
    c.checkForUpdateSeparatorItem = application->addSeparator();
    m_dockManager->mainMenuDockSwitchingMenuItem =
        targetItem(application, "Run As Dockless Application…", m_dockManager.get(), "toggleDockMode:");
    application->addSeparator();
    c.hideMenuItem = applicationItem(application, "Hide Ostrel 5", "hide:");
    application->addSeparator();
    c.quitMenuItem = applicationItem(application, "Quit Ostrel 5", "terminate:");

    QMenu* breaks = bar->addMenu(QStringLiteral("Break"));
    addBreakCommands(breaks);
    breaks->addSeparator();
    addDisableCommands(breaks);
    breaks->addSeparator();
    addActivityMonitorCommands(breaks);

    QMenu* debug = bar->addMenu(QStringLiteral("Debug"));
    addDebugCommands(debug);
    QMenu* help = bar->addMenu(QStringLiteral("Help"));
    addHelpCommands(help);

    // A menu added to the bar needs a place in this list too, or the gate is not told of it.
    for (QMenu* menu : {application, breaks, debug, help})
        ModalGate::shared().watch(menu);
}

void MainInterface::buildStatusMenu(bool dockless) {
    MainController& c = *m_mainController;
    // Set before any item is added, because isInStatusMenu and the choice of outlets compare
    // against it. The menu has no parent, so the destructor deletes it.
    m_statusMenu = new QMenu;
    // The state's text (time to the next break, remaining break time), which
    // a tray shows nowhere else but in a tooltip.
    c.statusTextMenuItem = m_statusMenu->addAction(QString());
    c.statusTextMenuItem->setEnabled(false);
    c.statusTextSeparatorItem = m_statusMenu->addSeparator();
    c.bringToFrontMenuItem = controllerItem(m_statusMenu, "Bring Ostrel 5 to Front", "bringToFront:");
    // Without the Dock there is no main menu: the tray menu offers all of its
    // commands, those of its Debug and Help menus in submenus.
    addInformationCommands(m_statusMenu, dockless);
    m_dockManager->gearMenuDockSwitchingMenuItem =
        targetItem(m_statusMenu, "Run As Dockless Application…", m_dockManager.get(), "toggleDockMode:");
    m_statusMenu->addSeparator();
    addBreakCommands(m_statusMenu);
    m_statusMenu->addSeparator();
    addDisableCommands(m_statusMenu);
    m_statusMenu->addSeparator();
    std::vector<QMenu*> submenus;
    // With a Dock these commands are in the main menu, and running this block as well would point
    // debugMenu, helpMenuItem and hideMenuItem at the tray's items instead.
    if (dockless) {
        addActivityMonitorCommands(m_statusMenu);
        m_statusMenu->addSeparator();
        submenus = {m_statusMenu->addMenu(QStringLiteral("Debug")),
                    m_statusMenu->addMenu(QStringLiteral("Help"))};
        addDebugCommands(submenus[0]);
        addHelpCommands(submenus[1]);
        m_statusMenu->addSeparator();
        c.hideMenuItem = applicationItem(m_statusMenu, "Hide Ostrel 5", "hide:");
    }
    c.secondQuitMenuItem = applicationItem(m_statusMenu, "Quit Ostrel 5", "terminate:");
    // One menu serves as both tray and Dock menu, so an item added above appears in both.
    c.popupMenu = m_statusMenu;
    c.dockMenu = m_statusMenu;
    ModalGate::shared().watch(m_statusMenu);
    for (QMenu* menu : submenus)
        ModalGate::shared().watch(menu);
}

// The main controller goes first: it publishes the shared instance and completes the responder
// chain before the other objects wake. The Dock tile is shown last, when the debug menu has
// already been taken off if the defaults do not ask for it.
void MainInterface::awake() {
    m_mainController->awakeFromNib();
    m_dockManager->awakeFromNib();
    m_softwareUpdater->awakeFromNib();
    m_stretchController->awakeFromNib();
    m_breakContent->backgroundView()->awakeFromNib(&m_defaults);
    if (m_dockTile->isDockMode())
        m_dockTile->show("Ostrel 5");
}
