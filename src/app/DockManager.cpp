/*
 * Keeps the "dockless" setting and offers to quit so that it can take effect. The menu action asks
 * first, stores the flipped value and goes on to relaunch(). The runAs methods store a fixed value
 * without asking, and then changeUserInterfaceModeAndRelaunch() reads it back to choose the
 * template, so the store has to come first. Both ways end in relaunch(), which quits through the
 * replaceable terminate callback.
 */
#include "app/DockManager.h"

#include "engine/PsLog.h"
#include "platform/core/Bundle.h"
#include "platform/core/Defaults.h"
#include "platform/qt/AlertPresenter.h"
#include "platform/qt/Application.h"

#include <QAction>

#include <filesystem>
#include <random>
#include <system_error>

namespace fs = std::filesystem;

namespace {

// Not owned: set by awakeFromNib() and cleared when the manager it points to is destroyed.
DockManager* s_sharedManager = nullptr;

std::string executableFolder() {
    return fs::path(Bundle::executablePath()).parent_path().string();
}

} // namespace

DockManager::DockManager(Defaults* defaults)
    : bundlePath(executableFolder())
    , m_defaults(defaults) {
    // Holds this, so the callback must not be called after the manager is gone.
    terminate = [this] {
        if (Application* application = Application::shared())
            application->terminate(this);
    };
    addCommand(Selector("toggleDockMode:"), [this](Object* sender) { toggleDockMode(sender); });
}

DockManager::~DockManager() {
    // An older manager may be destroyed after a newer one has woken; the newer one must then stay
    // shared.
    if (s_sharedManager == this)
        s_sharedManager = nullptr;
}

DockManager* DockManager::sharedManager() {
    return s_sharedManager;
}

Defaults& DockManager::defaults() const {
    return m_defaults ? *m_defaults : Defaults::standard();
}

void DockManager::awakeFromNib() {
    s_sharedManager = this;
    // Read once, here: a later toggle leaves the labels alone, since the running mode stays the
    // same until the next launch.
    const QString label = QString::fromStdString(menuLabelForValue(defaults().boolean("dockless")));
    for (QAction* item : {mainMenuDockSwitchingMenuItem, gearMenuDockSwitchingMenuItem})
        if (item)
            item->setText(label);
}

// The label names the mode a click would switch to, so a dockless program offers the full
// application.
std::string DockManager::menuLabelForValue(bool dockless) {
    return dockless ? "Run As Full Application\u2026" : "Run As Dockless Application\u2026";
}

void DockManager::toggleDockMode(Object*) {
    ps_log("toggleDockMode");
    const bool dockless = defaults().boolean("dockless");

    Alert alert;
    alert.style = Alert::Style::Informational;
    alert.buttons = {"OK", "Cancel"};
    if (dockless) {
        alert.messageText = "Run Ostrel 5 as a full application with a main menu and a dock tile?";
    } else {
        alert.messageText = "Run Ostrel 5 as a dockless application with no main menu and no dock tile?";
        alert.informativeText =
            "You can still access Ostrel 5 via its icon on the top right of the menu bar.";
    }
    // Index 0 is "OK", the first of the buttons; with another answer nothing is stored.
    if (AlertPresenter::shared().runModal(alert).buttonIndex != 0)
        return;

    defaults().setBool("dockless", !dockless);
    // Saved before relaunch(), which may quit the program.
    defaults().synchronize();
    relaunch();
}

void DockManager::relaunch() {
    Alert alert;
    alert.style = Alert::Style::Informational;
    alert.messageText = "Setting changed.";
    alert.informativeText =
        "Ostrel will now quit. The new setting will come into effect after you re-launch the program.";
    alert.buttons = {"Quit", "Wait till Next Restart"};
    if (AlertPresenter::shared().runModal(alert).buttonIndex == 0 && terminate)
        terminate();
}

void DockManager::runAsNormalApplication() {
    defaults().setBool("dockless", false);
    changeUserInterfaceModeAndRelaunch();
}

void DockManager::runAsDocklessApplication() {
    defaults().setBool("dockless", true);
    changeUserInterfaceModeAndRelaunch();
}

void DockManager::changeUserInterfaceModeAndRelaunch() {
    const fs::path contents = fs::path(bundlePath) / "Contents";
    const fs::path information = contents / "Info.plist";
    const fs::path full = contents / "FullApplication.plist";
    const fs::path dockless = contents / "Dockless.plist";
    const fs::path& source = defaults().boolean("dockless") ? dockless : full;

    // The template goes to a sibling first and is renamed over the old file,
    // so the folder never lacks its information file, even when the copy fails.
    std::error_code error;
    // In the same folder as the target, so the rename stays within one file system; the random
    // suffix keeps two runs from sharing a file.
    const fs::path incoming = contents / (".Info.plist.incoming-" + std::to_string(std::random_device()()));
    fs::copy_file(source, incoming, fs::copy_options::overwrite_existing, error);
    if (!error)
        fs::rename(incoming, information, error);
    // Reached with an error from either the copy or the rename, as the rename is skipped after a
    // failed copy.
    if (error) {
        // A separate code, so that the cleanup does not overwrite the error reported below.
        std::error_code ignored;
        fs::remove(incoming, ignored);
        presentError("Could not replace " + information.string() + " with " + source.string() + ": " +
                     error.message());
    } else {
        // Marks the application folder itself as changed, which replacing a file inside Contents
        // does not do.
        fs::last_write_time(bundlePath, fs::file_time_type::clock::now(), error);
    }
    relaunch();
}

void DockManager::presentError(const std::string& message) {
    Alert alert;
    alert.style = Alert::Style::Warning;
    alert.messageText = message;
    alert.buttons = {"OK"};
    AlertPresenter::shared().runModal(alert);
}
