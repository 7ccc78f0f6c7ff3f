#include "foundation/SmartAppDelegate.h"

#include "platform/core/Bundle.h"
#include "platform/core/Log.h"
#include "platform/qt/AlertPresenter.h"
#include "platform/qt/Application.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

#include <filesystem>
#include <random>
#include <system_error>

#include <unistd.h>

namespace fs = std::filesystem;

namespace {

const char* const kShortText =
    "You have launched this application from a read-only disk image, which may impair its performance and "
    "will "
    "cause it to disappear once the disk image is unmounted.\n\nWe recommend launching from the Applications "
    "folder.";

std::string longText() {
    return std::string(kShortText) + "\n\nFuthermore, another copy of this application already exists in the "
                                     "Application folder, so you "
                                     "need to decide which one to launch.";
}

std::string executableFolder() {
    return fs::path(Bundle::executablePath()).parent_path().string();
}

std::string executableName() {
    return fs::path(Bundle::executablePath()).filename().string();
}

std::string temporarySibling(const fs::path& destination, const char* purpose) {
    std::random_device random;
    return (destination.parent_path() /
            ("." + destination.filename().string() + "." + purpose + "-" + std::to_string(random())))
        .string();
}

// Whether the folder can take the copy: writable, or creatable in a writable parent.
bool isWritableFolder(const std::string& folder) {
    fs::path path(folder);
    std::error_code error;
    while (!path.empty() && !fs::exists(path, error)) {
        if (path == path.parent_path())
            return false;
        path = path.parent_path();
    }
    return !path.empty() && fs::is_directory(path, error) && access(path.c_str(), W_OK) == 0;
}

} // namespace

SmartAppDelegate::SmartAppDelegate() {
    diskImageEnvironment.bundlePath = executableFolder;
    // A bundle outside these is not on a disk image.
    diskImageEnvironment.removableMediaRoots = {"/media/", "/run/media/", "/mnt/"};
    diskImageEnvironment.mountedVolumes = MountedVolume::mountedVolumes;
    diskImageEnvironment.applicationsFolder = [] {
        const QString home = QStandardPaths::writableLocation(QStandardPaths::HomeLocation);
        return (home + QStringLiteral("/Applications")).toStdString();
    };
    diskImageEnvironment.runAlert = [](const Alert& alert) {
        return AlertPresenter::shared().runModal(alert);
    };
    diskImageEnvironment.launch = [](const std::string& bundle) {
        const std::string program = bundle + "/" + executableName();
        return QProcess::startDetached(QString::fromStdString(program), {});
    };
    diskImageEnvironment.terminate = [this] {
        if (Application::shared())
            Application::shared()->terminate(this);
        else if (QCoreApplication::instance())
            QCoreApplication::quit();
    };
    diskImageEnvironment.isTerminating = [] {
        return Application::shared() && Application::shared()->isTerminating();
    };
    bridgeQuit();
}

SmartAppDelegate::~SmartAppDelegate() = default;

void SmartAppDelegate::bridgeQuit() {
    if (m_quitBridge || !QCoreApplication::instance())
        return;
    m_quitBridge = std::make_unique<QObject>();
    QObject::connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, m_quitBridge.get(),
                     [this] { applicationWillTerminate(Notification{"applicationWillTerminate"}); });
}

void SmartAppDelegate::run(const CallbackList& list, const Notification& notification) {
    // Read once: a callback appended meanwhile is called from the next run on.
    const CallbackList callbacks = list;
    for (const auto& callback : callbacks)
        callback(*this, notification);
}

void SmartAppDelegate::applicationWillFinishLaunching(const Notification& notification) {
    m_menuItemManager = std::make_unique<MenuItemManager>();
    run(willFinishLaunchingCallbackList, notification);
}

void SmartAppDelegate::applicationDidFinishLaunching(const Notification& notification) {
    run(didFinishLaunchingCallbackList, notification);
}

void SmartAppDelegate::applicationWillBecomeActive(const Notification& notification) {
    run(willBecomeActiveCallbackList, notification);
}

void SmartAppDelegate::applicationDidBecomeActive(const Notification& notification) {
    run(didBecomeActiveCallbackList, notification);
}

void SmartAppDelegate::applicationWillResignActive(const Notification& notification) {
    run(willResignActiveCallbackList, notification);
}

void SmartAppDelegate::applicationDidResignActive(const Notification& notification) {
    run(didResignActiveCallbackList, notification);
}

void SmartAppDelegate::applicationWillTerminate(const Notification& notification) {
    run(willTerminateCallbackList, notification);
}

void SmartAppDelegate::applicationWillFinishLaunching() {
    // A delegate made before the application object is bridged now.
    bridgeQuit();
    applicationWillFinishLaunching(Notification{"applicationWillFinishLaunching"});
}

void SmartAppDelegate::applicationDidFinishLaunching() {
    applicationDidFinishLaunching(Notification{"applicationDidFinishLaunching"});
}

void SmartAppDelegate::applicationDidBecomeActive() {
    applicationWillBecomeActive(Notification{"applicationWillBecomeActive"});
    applicationDidBecomeActive(Notification{"applicationDidBecomeActive"});
}

void SmartAppDelegate::applicationDidResignActive() {
    applicationWillResignActive(Notification{"applicationWillResignActive"});
    applicationDidResignActive(Notification{"applicationDidResignActive"});
}

bool SmartAppDelegate::copyIntoPlace(const std::string& source, const std::string& destination,
                                     bool replacing) {
    std::error_code error;
    const fs::path target(destination);
    fs::create_directories(target.parent_path(), error);
    if (error)
        return false;

    const fs::path incoming = temporarySibling(target, "incoming");
    fs::copy(source, incoming, fs::copy_options::recursive | fs::copy_options::copy_symlinks, error);
    if (error) {
        fs::remove_all(incoming, error);
        return false;
    }

    if (!replacing || !fs::exists(target, error)) {
        fs::rename(incoming, target, error);
        if (error) {
            fs::remove_all(incoming, error);
            return false;
        }
        return true;
    }

    // Set the old copy aside, put the new one in its place, then drop the old.
    const fs::path outgoing = temporarySibling(target, "outgoing");
    fs::rename(target, outgoing, error);
    if (error) {
        fs::remove_all(incoming, error);
        return false;
    }
    fs::rename(incoming, target, error);
    if (error) {
        std::error_code ignored;
        fs::rename(outgoing, target, ignored);
        fs::remove_all(incoming, ignored);
        return false;
    }
    fs::remove_all(outgoing, error);
    return true;
}

void SmartAppDelegate::dealWithLaunchFromDiskImage() {
    auto& environment = diskImageEnvironment;
    const std::string bundle = environment.bundlePath();
    const std::string name = fs::path(bundle).filename().string();
    logMessage("launch path: " + bundle);

    bool onRemovableMedia = false;
    for (const auto& root : environment.removableMediaRoots)
        onRemovableMedia = onRemovableMedia || bundle.starts_with(root);
    if (!onRemovableMedia)
        return;

    // The volume that holds the bundle is the deepest mount containing it.
    const MountedVolume* holder = nullptr;
    const auto volumes = environment.mountedVolumes();
    for (const auto& volume : volumes) {
        if (!MountedVolume::isPathPrefix(volume.path, bundle))
            continue;
        if (!holder || volume.path.size() >= holder->path.size())
            holder = &volume;
    }
    if (!holder || !holder->isVolume || !holder->isReadOnly)
        return;

    const std::string applications = environment.applicationsFolder();
    const std::string destination = applications + "/" + name;
    std::error_code error;
    const bool exists = fs::exists(destination, error);
    const bool writable = isWritableFolder(applications);
    if (!exists && !writable)
        return;

    Alert alert;
    alert.style = Alert::Style::Informational;
    if (exists && writable) {
        alert.messageText =
            "Should we copy this application to the Applications folder and launch it from there?";
        alert.informativeText = longText();
        alert.buttons = {"Launch Existing Version", "Copy & Launch This Version",
                         "Just Continue Launching this Copy"};
    } else if (exists) {
        alert.messageText = "It is not recommended to launch this application from a read-only disk image.";
        alert.informativeText = kShortText;
        alert.buttons = {"Launch Existing Version in the Applications Folder",
                         "Just Continue Launching this Copy"};
    } else {
        alert.messageText = "It is not recommended to launch this application from a read-only disk image.";
        alert.informativeText = kShortText;
        alert.buttons = {"Copy to Applications Folder & Launch", "Just Continue Launching this Copy"};
    }
    const int answer = environment.runAlert(alert).modalResponse();
    if (environment.isTerminating && environment.isTerminating())
        return;

    bool copy = false;
    bool replace = false;
    bool launch = false;
    if (exists && writable) {
        launch = answer == 1000 || answer == 1001;
        copy = replace = answer == 1001;
    } else if (exists) {
        launch = answer == 1000;
    } else {
        launch = copy = answer == 1000;
    }

    if (copy && !copyIntoPlace(bundle, destination, replace)) {
        Alert failure;
        failure.style = Alert::Style::Informational;
        failure.messageText = "Could not copy application to Applications folder.";
        failure.buttons = {"OK"};
        environment.runAlert(failure);
    }
    if (launch && environment.launch(destination))
        environment.terminate();
}
