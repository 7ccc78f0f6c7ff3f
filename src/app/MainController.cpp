/*
 * Sits between the application object and the engine: it turns application events into saved
 * parameters and window changes, commands into calls or selectors sent on, and the current state
 * into a tray and Dock picture. The constructor becomes the application's delegate and registers
 * the commands; the main interface then fills the outlets, and awakeFromNib publishes the shared
 * instance, all before applicationDidFinishLaunching. On the tick path updateMenuAndIconUsingState
 * asks the state for its appearance and updateMenuAndIcon applies it, while m_drawnState remembers
 * whose picture is up, so that a tick without changes draws nothing.
 */
#include "app/MainController.h"

#include "app/AboutPanel.h"
#include "app/ActivityCustomWindow.h"
#include "app/AssistantController.h"
#include "app/ConfigurationBuilder.h"
#include "app/LaunchSteps.h"
#include "app/MailingListManager.h"
#include "app/MessageCenter.h"
#include "app/PreferencesController.h"
#include "app/StretchManagerController.h"
#include "app/StretchWindow.h"
#include "app/StretchWindowController.h"
#include "app/WindowManager.h"
#include "engine/BaseState.h"
#include "engine/SettingKeys.h"
#include "platform/core/Clock.h"
#include "platform/core/Defaults.h"
#include "platform/core/Localization.h"
#include "platform/core/Log.h"
#include "platform/core/TickPath.h"
#include "platform/qt/Application.h"
#include "platform/qt/MainQueue.h"
#include "platform/qt/Screen.h"
#include "platform/qt/StatusItem.h"
#include "platform/qt/UrlOpener.h"
#include "platform/qt/Window.h"

#include <QAction>
#include <QMenu>

namespace {

MainController* g_sharedInstance = nullptr;

} // namespace

MainController* MainController::sharedInstance() {
    return g_sharedInstance;
}

MainController::MainController(Defaults* defaults)
    : m_defaults(defaults) {
    if (Application* application = Application::shared())
        application->setDelegate(this);
    registerCommands();
}

MainController::~MainController() {
    m_setFrontLater.cancel();
    // The shared instance and the delegate are withdrawn only where they still name this object; a
    // controller that has replaced it keeps its place.
    if (g_sharedInstance == this) {
        g_sharedInstance = nullptr;
        ShortcutsApplicationDelegate::setSharedInstance(nullptr);
    }
    if (Application* application = Application::shared(); application && application->delegate() == this)
        application->setDelegate(nullptr);
}

OSTREL_TICK_PATH Defaults& MainController::defaults() const {
    return m_defaults ? *m_defaults : Defaults::standard();
}

// Ties each selector text to a member function. The menu items built in MainInterface carry just
// the text, for example "showManual:", so a name changed here must be changed there as well.
void MainController::registerCommands() {
    auto add = [this](const char* name, void (MainController::*command)(Object*)) {
        addCommand(Selector(name), [this, command](Object* sender) { (this->*command)(sender); });
    };
    add("bringToFront:", &MainController::bringToFront);
    add("attemptBringToFront:", &MainController::attemptBringToFront);
    add("attemptToStartBreak:", &MainController::attemptToStartBreak);
    add("attemptToSkipBreak:", &MainController::attemptToSkipBreak);
    add("attemptToEndBreak:", &MainController::attemptToEndBreak);
    add("attemptToDelayFor1Minute:", &MainController::attemptToDelayFor1Minute);
    add("attemptToDelayFor5Minutes:", &MainController::attemptToDelayFor5Minutes);
    add("attemptToDisableFor2Hours:", &MainController::attemptToDisableFor2Hours);
    add("showPreferencesDialog:", &MainController::showPreferencesDialog);
    add("showSetupAssistant:", &MainController::showSetupAssistant);
    add("showStretchManager:", &MainController::showStretchManager);
    add("showCustomAboutBox:", &MainController::showCustomAboutBox);
    add("showManual:", &MainController::showManual);
    add("showContactDetails:", &MainController::showContactDetails);
    add("showJoinMailingListDialog:", &MainController::showJoinMailingListDialog);
    add("resetActivityMonitorPositionLeftBottom:", &MainController::resetActivityMonitorPositionLeftBottom);
    add("resetActivityMonitorPositionRightBottom:", &MainController::resetActivityMonitorPositionRightBottom);
    add("actionOne:", &MainController::actionOne);
    add("testStretchWindow:", &MainController::testStretchWindow);
    add("actionTwo:", &MainController::actionTwo);
    add("debugShowMessage:", &MainController::debugShowMessage);
}

// Needs its outlets set already: activityMonitor becomes the application's next responder, which
// is how commands reach the engine, and debugMenu is taken away unless the "showDebugMenu" default
// is true.
void MainController::awakeFromNib() {
    g_sharedInstance = this;
    ShortcutsApplicationDelegate::setSharedInstance(this);
    if (Application* application = Application::shared())
        application->setNextResponder(activityMonitor);
    if (debugMenu && !defaults().boolean("showDebugMenu")) {
        // The action is taken off each widget that shows it, a menu bar or the tray menu alike.
        // associatedObjects returns a list of its own, so removing the action does not disturb the
        // loop.
        for (QObject* owner : debugMenu->associatedObjects()) {
            if (auto* widget = qobject_cast<QWidget*>(owner))
                widget->removeAction(debugMenu);
        }
        debugMenu->setVisible(false);
    }
}

void MainController::applicationDidFinishLaunching() {
    OSTREL_ASSERT(launchSteps != nullptr, "the main interface gives the launch steps");
    LaunchSteps& steps = *launchSteps;
    steps.substituteApplicationNames(*this);
    // Adding the offset turns the clock's reading into seconds since 1970. The step through
    // int64_t drops the fraction and lets the narrowing to unsigned wrap in a defined way, which a
    // double out of range would not. Two launches within the same second get the same seed.
    steps.seedRandomGenerator(
        static_cast<unsigned>(static_cast<int64_t>(Clock::system().now() + kTimeIntervalSince1970)));
    steps.registerHotKeys();
    steps.resetStatusItem(*this);
    steps.observeStatusMenuMode(*this);
    steps.windowPoliciesWillFinishLaunching();
    // Comes before the steps that may show a dialog, because a quit from a dialog writes the
    // parameters and must find the loaded ones.
    steps.loadStateParameters();
    steps.becomeApplicationDelegate(*this);
    // The next three steps may show a dialog; a quit while one is open has
    // already saved through applicationShouldTerminate, and the launch ends.
    steps.dealWithLaunchFromDiskImage();
    if (isQuitting())
        return;
    steps.runFirstLaunch(*this);
    if (isQuitting())
        return;
    steps.doNotRepeatMessage(
        localizedString("messages", "informal break detected message", "Informal break detected."), 20);
    steps.deliverTimeSinceLastQuit();
    steps.runMailingListInvitation();
    if (isQuitting())
        return;
    // Up to here the break content sits in the stretch window; the break screen takes it over once
    // no quit can cut the launch short.
    steps.prepareBreakScreen();
}

bool MainController::isQuitting() const {
    const Application* application = Application::shared();
    return application && application->isTerminating();
}

ApplicationDelegate::TerminateReply MainController::applicationShouldTerminate() {
    if (launchSteps)
        launchSteps->writeStateParameters();
    return TerminateReply::Now;
}

void MainController::applicationDidBecomeActive() {
    WindowManager::sharedInstance().activate();
    if (window)
        window->becomeADraggableWindow();
}

void MainController::applicationDidResignActive() {
    WindowManager::sharedInstance().deactivate();
    if (window)
        window->becomeAnIntangibleWindow();
}

// Drops the old item before deciding on a new one, so mode 0 ends without a tray icon and
// updateMenuAndIcon then returns early. Clearing m_drawnState makes the next tick draw the new
// item in full even when the state has not changed. popupMenu is read here, so the tray menu has
// to be built first.
void MainController::resetStatusItem() {
    const int64_t mode = defaults().integer(SettingKeys::statusMenuMode);
    m_drawnState = nullptr;
    m_statusItem.reset();
    if (mode == 0)
        return;
    m_statusItem = std::make_unique<StatusItem>();
    // A stand-in until the first tick gives the state's icon.
    m_statusItem->setImage(Image::named("Icon"));
    m_statusItem->setTitle("");
    m_statusItem->setMenu(popupMenu);
    m_statusItem->setTitleMenuItem(statusTextMenuItem, statusTextSeparatorItem);
}

// Mode 2 shows text without an image, mode 3 the image without text, and other modes except 0 show
// both. m_drawnState is cleared first, since an appearance passed in directly belongs to no state;
// updateMenuAndIconUsingState sets it again after its own call.
OSTREL_TICK_PATH void MainController::updateMenuAndIcon(const StatusAppearance& state) {
    m_drawnState = nullptr;
    if (!m_statusItem)
        return;
    const int64_t mode = defaults().integer(SettingKeys::statusMenuMode);
    const bool compatibility = defaults().boolean(SettingKeys::bigSurCompatibilityMode);

    static const AttributedString kNoText("");
    const AttributedString& text =
        mode == 3 || mode == 0 || !state.menuItemText ? kNoText : *state.menuItemText;
    // A plain title keeps no colour, so in compatibility mode only its text can differ.
    if (compatibility) {
        if (m_statusItem->attributedTitle().string() != text.string())
            m_statusItem->setTitle(text.string());
    } else if (!(m_statusItem->attributedTitle() == text)) {
        m_statusItem->setAttributedTitle(text);
    }
    if (mode != 0 && mode != 2)
        m_statusItem->setImage(state.menuItemImage);
    else
        m_statusItem->setImage(Image());

    // m_hasDockImage covers the first call: m_currentDockImage starts out empty, and an empty icon
    // could otherwise pass for one already applied.
    if (!m_hasDockImage || !(state.applicationIcon == m_currentDockImage)) {
        m_currentDockImage = state.applicationIcon;
        m_hasDockImage = true;
        if (Application* application = Application::shared())
            application->setApplicationIconImage(m_currentDockImage);
    }
}

// Draws when the state says it may look different or when it is not the one drawn last. Going from
// state A to state B draws B even if B reports no difference, because m_drawnState still holds A.
// That pointer is only compared, never followed.
OSTREL_TICK_PATH void MainController::updateMenuAndIconUsingState(BaseState& state) {
    if (!m_statusItem)
        return;
    // Asked on every redraw, so the state's memory follows each one.
    const bool mayDiffer = state.mayAppearDifferently();
    if (!mayDiffer && m_drawnState == &state)
        return;
    StatusAppearance appearance;
    appearance.menuItemText = state.getMenuItemText();
    appearance.menuItemImage = state.getMenuItemImage();
    appearance.applicationIcon = state.getApplicationIcon();
    appearance.isDisabled = state.isDisabled();
    updateMenuAndIcon(appearance);
    // Must follow the call, because updateMenuAndIcon clears it.
    m_drawnState = &state;
}

void MainController::showActivityWindow() {
    if (window && !window->isVisible())
        window->orderFront(this);
}

OSTREL_TICK_PATH void MainController::hideActivityWindow() {
    if (window && window->isVisible())
        window->orderOut(this);
}

// Activates the application, then raises its visible windows one by one. Each becomes key in turn,
// so the last visible one in windows() is asked last and ends up with the keyboard; hidden windows
// are passed over.
void MainController::setFront() {
    Application* application = Application::shared();
    if (!application)
        return;
    application->activateIgnoringOtherApps(true);
    for (Window* each : application->windows()) {
        if (!each->isVisible())
            continue;
        each->orderFrontRegardless();
        each->makeKeyWindow();
    }
}

// The break commands are not carried out here: the application object passes the selector on to
// the activity monitor and the current state. Without an application object the command is
// dropped.
void MainController::send(const char* selector) {
    if (Application* application = Application::shared())
        application->doCommandBySelector(Selector(selector));
}

void MainController::bringToFront(Object*) {
    if (Application* application = Application::shared())
        application->activateIgnoringOtherApps(true);
}

void MainController::attemptBringToFront(Object*) {
    send("bringToFront:");
}

void MainController::attemptToStartBreak(Object*) {
    send("takeBreakNow:");
}

void MainController::attemptToSkipBreak(Object*) {
    send("skipBreak:");
}

void MainController::attemptToEndBreak(Object*) {
    send("endBreakNow:");
}

void MainController::attemptToDelayFor1Minute(Object*) {
    send("add1Minute:");
}

void MainController::attemptToDelayFor5Minutes(Object*) {
    send("add5Minutes:");
}

void MainController::attemptToDisableFor2Hours(Object*) {
    send("disableForTheNext2Hours:");
}

void MainController::showPreferencesDialog(Object*) {
    bringToFront(this);
    if (!preferencesController)
        return;
    preferencesController->showWindow(this);
    preferencesController->update();
}

// The tray title is blanked before the assistant runs, and the drawn state is forgotten so that
// the next tick draws in full. A configuration is built only when run() returns true.
void MainController::showSetupAssistant(Object*) {
    bringToFront(this);
    m_drawnState = nullptr;
    if (m_statusItem)
        m_statusItem->setTitle("");
    if (!assistantController || !assistantController->run())
        return;
    ConfigurationBuilder(defaults(), persistenceManager, Clock::system()).buildConfiguration();
}

void MainController::showStretchManager(Object*) {
    bringToFront(this);
    if (stretchManagerController)
        stretchManagerController->showWindow(this);
}

void MainController::showCustomAboutBox(Object*) {
    bringToFront(this);
    // A panel of its own, not modal: the heartbeat keeps running behind it.
    if (!m_aboutPanel) {
        // m_aboutPanel is a QPointer and turns null when Qt deletes the closed panel, so a later
        // request makes a new one, while an open panel is just raised again.
        m_aboutPanel = new AboutPanel;
        m_aboutPanel->setAttribute(Qt::WA_DeleteOnClose);
    }
    m_aboutPanel->show();
    m_aboutPanel->raise();
    // Once, a second after the last request, and never after this controller.
    m_setFrontLater.cancel();
    m_setFrontLater = MainQueue::after(1.0, [this] { setFront(); });
}

void MainController::showManual(Object*) {
    UrlOpener::shared().openUrl(manualAddress);
}

void MainController::showContactDetails(Object*) {
    UrlOpener::shared().openUrl(contactAddress);
}

void MainController::showJoinMailingListDialog(Object*) {
    MailingListManager::sharedInstance().openMailingListLink();
}

// The point is the window's top-left corner, with y counted upward: on a screen starting at 0, a
// window 44 high gets its top at 44 and its lower edge at 0.
void MainController::resetActivityMonitorPositionLeftBottom(Object*) {
    if (!window)
        return;
    const Rect screen = Screen::mainScreen().frame();
    window->setFrameTopLeftPoint(Point{screen.x, screen.y + window->frame().height});
}

void MainController::resetActivityMonitorPositionRightBottom(Object*) {
    if (!window)
        return;
    const Rect screen = Screen::mainScreen().frame();
    const Rect frame = window->frame();
    // The right edges meet: a screen 1920 wide starting at 0 and a window 220 wide give x = 1700.
    window->setFrameTopLeftPoint(Point{screen.x + screen.width - frame.width, screen.y + frame.height});
}

void MainController::actionOne(Object*) {
    testStretchWindow(this);
}

void MainController::testStretchWindow(Object*) {
    if (!stretchController || !stretchController->window)
        return;
    stretchController->window->setOpaque(false);
    stretchController->showWindow(this);
}

void MainController::actionTwo(Object*) {
    if (window)
        window->fadeOutAfter(10.0);
}

void MainController::debugShowMessage(Object*) {
    MessageCenter::defaultCenter().displayMessage(
        localizedString("messages", "test message", "Test Message."), "test message", true);
}
