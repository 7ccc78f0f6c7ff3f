/*
 * Carries out the launch steps by handing each to the shared manager, controller or helper that
 * does the work. Loading and saving state parameters and delivering the launch gap go through
 * std::function hooks, and a hook that isn't set is skipped. The order of the steps is left to the
 * caller. Settings come from the Defaults given to the constructor, or from the standard ones if
 * it was null.
 */
#include "app/DesktopLaunchSteps.h"

#include "app/ApplicationNameSubstitutionManager.h"
#include "app/DiskImageLaunch.h"
#include "app/FirstLaunchManager.h"
#include "app/LoginItem.h"
#include "app/MailingListManager.h"
#include "app/MainController.h"
#include "app/MessageCenter.h"
#include "app/WindowManager.h"
#include "platform/core/Defaults.h"
#include "platform/qt/Application.h"
#include "shortcuts/BreakScreenManager.h"
#include "shortcuts/OstrelSpecificHotKeyManager.h"

#include <cstdlib>

DesktopLaunchSteps::DesktopLaunchSteps(Defaults* defaults)
    : m_defaults(defaults) {}

Defaults& DesktopLaunchSteps::defaults() const {
    return m_defaults ? *m_defaults : Defaults::standard();
}

void DesktopLaunchSteps::substituteApplicationNames(MainController& c) {
    auto& names = ApplicationNameSubstitutionManager::sharedInstance();
    for (QAction* item :
         {c.applicationNameMenuItem, c.helpMenuItem, c.reenableMenuItem, c.disableMenuItem, c.quitMenuItem,
          c.hideMenuItem, c.aboutMenuItem, c.secondAboutMenuItem, c.secondDisableMenuItem,
          c.secondReenableMenuItem, c.secondQuitMenuItem, c.bringToFrontMenuItem})
        names.substituteApplicationNameInMenuItem(item);
    names.substituteApplicationNameInButton(c.flashOSTCheckbox);
}

void DesktopLaunchSteps::seedRandomGenerator(unsigned seed) {
    // Seeds the process-wide std::rand sequence, so the same seed repeats the same numbers.
    std::srand(seed);
}

void DesktopLaunchSteps::registerHotKeys() {
    OstrelSpecificHotKeyManager::shared().registerHotKeys();
}

void DesktopLaunchSteps::resetStatusItem(MainController& controller) {
    controller.resetStatusItem();
}

void DesktopLaunchSteps::observeStatusMenuMode(MainController& controller) {
    // A second call would add a second observer and reset the status item twice for each change.
    if (m_observingStatusMenuMode)
        return;
    m_observingStatusMenuMode = true;
    // The callback holds the controller by reference and the observer's id isn't kept, so the
    // controller must live as long as this setting can change.
    defaults().observe("statusMenuMode", [&controller] { controller.resetStatusItem(); });
}

void DesktopLaunchSteps::windowPoliciesWillFinishLaunching() {
    WindowManager::sharedInstance().applicationWillFinishLaunching();
}

void DesktopLaunchSteps::loadStateParameters() {
    if (loadDefaults)
        loadDefaults();
}

void DesktopLaunchSteps::becomeApplicationDelegate(MainController& controller) {
    if (Application* application = Application::shared())
        application->setDelegate(&controller);
}

void DesktopLaunchSteps::dealWithLaunchFromDiskImage() {
    DiskImageLaunch::dealWithLaunchFromDiskImage();
}

void DesktopLaunchSteps::runFirstLaunch(MainController& controller) {
    // The manager lives only for this call, so its hooks are set before doIt runs. Quitting is
    // passed as a function rather than a value, so that it can be asked again while the first
    // launch is in progress.
    FirstLaunchManager manager(defaults());
    manager.isLaunchAtStartup = [] { return LoginItem::isLaunchAtStartup(); };
    manager.toggleLaunchAtStartup = [] { LoginItem::toggleLaunchAtStartup(); };
    manager.isQuitting = [&controller] { return controller.isQuitting(); };
    manager.doIt(controller);
}

void DesktopLaunchSteps::doNotRepeatMessage(const std::string& text, int seconds) {
    MessageCenter::defaultCenter().doNotRepeatMessage(text, seconds);
}

void DesktopLaunchSteps::deliverTimeSinceLastQuit() {
    if (deliverLaunchGap)
        deliverLaunchGap();
}

void DesktopLaunchSteps::runMailingListInvitation() {
    MailingListManager::sharedInstance().doIt();
}

void DesktopLaunchSteps::prepareBreakScreen() {
    BreakScreenManager::shared().prepare();
}

void DesktopLaunchSteps::writeStateParameters() {
    if (writeDefaults)
        writeDefaults();
    // Comes after the hook so that the parameters it has just stored are included, and runs even
    // when no hook is set.
    defaults().synchronize();
}
