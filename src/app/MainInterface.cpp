#include "app/MainInterface.h"

#include "app/ActivityCustomWindow.h"
#include "app/ActivityGaugeView.h"
#include "app/AppTimers.h"
#include "app/AssistantInterface.h"
#include "app/AudioManager.h"
#include "app/BreakContentView.h"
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
    ImageRenderer::shared().setMiniIconComposer(
        [](const Image& image) { return MiniIconHelper::compose(image); });

    m_mainController = std::make_unique<MainController>(&m_defaults);
    MainController* controller = m_mainController.get();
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
    m_dockManager = std::make_unique<DockManager>(&m_defaults);
    m_softwareUpdater = std::make_unique<SoftwareUpdater>(&m_defaults);

    const bool dockMode = DockTile::shouldUseDockMode(!m_dockMode, StatusItem::isSystemTrayAvailable());
    m_dockTile = std::make_unique<DockTile>(dockMode);
    if (Application* application = Application::shared())
        application->onApplicationIconChanged = [this](const Image& image) { m_dockTile->setImage(image); };
    if (QMenuBar* bar = m_dockTile->menuBar())
        buildMainMenu(bar);
    buildStatusMenu();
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
    m_darkMode = std::make_unique<DesktopDarkModeSource>();
    m_hotKeyHints = std::make_unique<DesktopHotKeyHints>();

    EngineServices services;
    services.defaults = &m_defaults;
    services.clock = &Clock::system();
    services.idleSource = m_idleSource.get();
    services.timerScheduler = &AppTimers::scheduler();
    services.wakeSource = m_wakeSource.get();
    services.mainController = m_mainController.get();
    services.messages = &MessageCenter::defaultCenter();
    services.audio = &AudioManager::sharedAudioManager();
    services.activityWindow = m_mainController.get();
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
    m_breakContent->backgroundView()->setBreakState(&m_engine->breakState().parameters());
    m_activityGauge->setWorkingState(&m_engine->workingState().parameters());
    Engine* engine = m_engine.get();
    m_launchSteps->loadDefaults = [engine] { engine->loadDefaults(); };
    m_launchSteps->deliverLaunchGap = [engine] { engine->deliverTimeSinceLastQuit(); };
    m_launchSteps->writeDefaults = [engine] { engine->writeDefaults(); };

    m_preferences = std::make_unique<PreferencesController>(*m_engine, &m_defaults);
    m_mainController->preferencesController = m_preferences.get();
}

QAction* MainInterface::engineItem(QMenu* menu, const char* title, const char* selector) {
    QAction* item = menu->addAction(QString::fromUtf8(title));
    const Selector command(selector);
    QObject::connect(item, &QAction::triggered, [command] {
        if (Application* application = Application::shared())
            application->sendAction(command, nullptr);
    });
    m_items.push_back(item);
    return item;
}

QAction* MainInterface::controllerItem(QMenu* menu, const char* title, const char* selector) {
    QAction* item = menu->addAction(QString::fromUtf8(title));
    const Selector command(selector);
    MainController* controller = m_mainController.get();
    QObject::connect(item, &QAction::triggered,
                     [controller, command] { controller->tryToPerform(command, nullptr); });
    m_items.push_back(item);
    return item;
}

QAction* MainInterface::targetItem(QMenu* menu, const char* title, Responder* target, const char* selector) {
    QAction* item = menu->addAction(QString::fromUtf8(title));
    const Selector command(selector);
    QObject::connect(item, &QAction::triggered,
                     [target, command] { target->tryToPerform(command, nullptr); });
    m_items.push_back(item);
    return item;
}

QAction* MainInterface::applicationItem(QMenu* menu, const char* title, const char* selector) {
    QAction* item = menu->addAction(QString::fromUtf8(title));
    const std::string command = selector;
    QObject::connect(item, &QAction::triggered, [command] {
        Application* application = Application::shared();
        if (!application)
            return;
        if (command == "terminate:")
            application->terminate(nullptr);
        else if (command == "hide:")
            application->hide(nullptr);
    });
    m_items.push_back(item);
    return item;
}

void MainInterface::buildMainMenu(QMenuBar* bar) {
    MainController& c = *m_mainController;
    QMenu* application = bar->addMenu(QStringLiteral("Ostrel 5"));
    c.applicationNameMenuItem = application->menuAction();
    c.aboutMenuItem = controllerItem(application, "About Ostrel 5", "showCustomAboutBox:");
    application->addSeparator();
    controllerItem(application, "Preferences…", "showPreferencesDialog:");
    controllerItem(application, "Setup Assistant…", "showSetupAssistant:");
    controllerItem(application, "Stretches…", "showStretchManager:");
    c.checkForUpdateMenuItem =
        targetItem(application, "Check for Updates…", m_softwareUpdater.get(), "checkForUpdates:");
    c.checkForUpdateSeparatorItem = application->addSeparator();
    m_dockManager->mainMenuDockSwitchingMenuItem =
        targetItem(application, "Run As Dockless Application…", m_dockManager.get(), "toggleDockMode:");
    application->addSeparator();
    c.hideMenuItem = applicationItem(application, "Hide Ostrel 5", "hide:");
    application->addSeparator();
    c.quitMenuItem = applicationItem(application, "Quit Ostrel 5", "terminate:");

    QMenu* breaks = bar->addMenu(QStringLiteral("Break"));
    engineItem(breaks, "Take a Break Now", "takeBreakNow:");
    engineItem(breaks, "Skip This Break", "skipBreak:");
    engineItem(breaks, "Delay Break by 1 Minute", "add1Minute:");
    engineItem(breaks, "Delay Break by 5 Minutes", "add5Minutes:");
    engineItem(breaks, "End Break", "endBreakNow:");
    breaks->addSeparator();
    c.disableMenuItem = engineItem(breaks, "Disable Ostrel 5 for 2 Hours", "disableForTheNext2Hours:");
    engineItem(breaks, "Disable for 4 Hours", "disableForTheNext4Hours:");
    engineItem(breaks, "Disable for the Rest of Today", "disableForTheRestOfToday:");
    c.reenableMenuItem = engineItem(breaks, "Re-enable Ostrel 5", "reenableOstrel:");
    breaks->addSeparator();
    engineItem(breaks, "Show or Hide Activity Monitor", "toggleActivityMonitor:");
    controllerItem(breaks, "Move Activity Monitor to Lower Left", "resetActivityMonitorPositionLeftBottom:");
    controllerItem(breaks, "Move Activity Monitor to Lower Right",
                   "resetActivityMonitorPositionRightBottom:");

    QMenu* debug = bar->addMenu(QStringLiteral("Debug"));
    c.debugMenu = debug->menuAction();
    controllerItem(debug, "Show Break Content", "actionOne:");
    controllerItem(debug, "Fade Out Activity Monitor", "actionTwo:");
    controllerItem(debug, "Show Test Message", "debugShowMessage:");
    engineItem(debug, "Set to Warning Level", "debugSetToWarningLevel:");
    engineItem(debug, "Low Maximum Activity Level", "debugSetLowMaximumActivityLevel:");

    QMenu* help = bar->addMenu(QStringLiteral("Help"));
    c.helpMenuItem = controllerItem(help, "Ostrel 5 Help", "showManual:");
    controllerItem(help, "Contact", "showContactDetails:");
    controllerItem(help, "Join the Mailing List…", "showJoinMailingListDialog:");

    for (QMenu* menu : {application, breaks, debug, help})
        ModalGate::shared().watch(menu);
}

void MainInterface::buildStatusMenu() {
    MainController& c = *m_mainController;
    m_statusMenu = new QMenu;
    c.bringToFrontMenuItem = controllerItem(m_statusMenu, "Bring Ostrel 5 to Front", "bringToFront:");
    c.secondAboutMenuItem = controllerItem(m_statusMenu, "About Ostrel 5", "showCustomAboutBox:");
    controllerItem(m_statusMenu, "Preferences…", "showPreferencesDialog:");
    m_dockManager->gearMenuDockSwitchingMenuItem =
        targetItem(m_statusMenu, "Run As Dockless Application…", m_dockManager.get(), "toggleDockMode:");
    m_statusMenu->addSeparator();
    engineItem(m_statusMenu, "Take a Break Now", "takeBreakNow:");
    engineItem(m_statusMenu, "Skip This Break", "skipBreak:");
    engineItem(m_statusMenu, "Delay Break by 1 Minute", "add1Minute:");
    engineItem(m_statusMenu, "Delay Break by 5 Minutes", "add5Minutes:");
    engineItem(m_statusMenu, "End Break", "endBreakNow:");
    m_statusMenu->addSeparator();
    c.secondDisableMenuItem =
        engineItem(m_statusMenu, "Disable Ostrel 5 for 2 Hours", "disableForTheNext2Hours:");
    engineItem(m_statusMenu, "Disable for 4 Hours", "disableForTheNext4Hours:");
    engineItem(m_statusMenu, "Disable for the Rest of Today", "disableForTheRestOfToday:");
    c.secondReenableMenuItem = engineItem(m_statusMenu, "Re-enable Ostrel 5", "reenableOstrel:");
    m_statusMenu->addSeparator();
    c.secondQuitMenuItem = applicationItem(m_statusMenu, "Quit Ostrel 5", "terminate:");
    c.popupMenu = m_statusMenu;
    c.dockMenu = m_statusMenu;
    ModalGate::shared().watch(m_statusMenu);
}

void MainInterface::awake() {
    m_mainController->awakeFromNib();
    m_dockManager->awakeFromNib();
    m_softwareUpdater->awakeFromNib();
    m_stretchController->awakeFromNib();
    m_breakContent->backgroundView()->awakeFromNib(&m_defaults);
    if (m_dockTile->isDockMode())
        m_dockTile->show("Ostrel 5");
}
