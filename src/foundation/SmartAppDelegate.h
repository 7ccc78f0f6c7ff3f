#pragma once

#include "foundation/AppDescription.h"
#include "foundation/MenuItemManager.h"
#include "foundation/MountedVolume.h"
#include "foundation/Notification.h"

#include "platform/core/Object.h"
#include "platform/qt/Alert.h"
#include "platform/qt/AlertResponse.h"
#include "platform/qt/ApplicationDelegate.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// A base for application delegates that turns the lifecycle messages into
// lists of callbacks, builds the main menu's group manager when launching is
// about to finish, carries a description of the application, and can offer to
// copy the application out of a read-only removable volume into the
// applications folder.
//
// Made with `create<T>()`, which runs `finishInitialization()` of the most
// derived class after construction, before any lifecycle message. The
// application's quit (its event loop ending, whatever asked for it) runs the
// will-terminate callbacks once per quit.
class QObject;

class SmartAppDelegate : public Object, public ApplicationDelegate {
public:
    using Callback = std::function<void(SmartAppDelegate& delegate, const Notification& notification)>;
    using CallbackList = std::vector<Callback>;

    template<class T = SmartAppDelegate, class... Args>
    static std::unique_ptr<T> create(Args&&... args) {
        auto delegate = std::make_unique<T>(std::forward<Args>(args)...);
        delegate->finishInitialization();
        return delegate;
    }

    SmartAppDelegate();
    ~SmartAppDelegate() override;

    MenuItemManager* menuItemManager() const { return m_menuItemManager.get(); }
    void setMenuItemManager(std::unique_ptr<MenuItemManager> manager) {
        m_menuItemManager = std::move(manager);
    }
    std::optional<AppDescription> appDescription;

    virtual std::optional<std::string> customUserAgentString() const { return std::nullopt; }
    virtual void finishInitialization() {}

    CallbackList willFinishLaunchingCallbackList;
    CallbackList didFinishLaunchingCallbackList;
    CallbackList willBecomeActiveCallbackList;
    CallbackList didBecomeActiveCallbackList;
    CallbackList willResignActiveCallbackList;
    CallbackList didResignActiveCallbackList;
    CallbackList willTerminateCallbackList;

    // Builds a new group manager from the main menu as it is, then runs the list.
    virtual void applicationWillFinishLaunching(const Notification& notification);
    virtual void applicationDidFinishLaunching(const Notification& notification);
    virtual void applicationWillBecomeActive(const Notification& notification);
    virtual void applicationDidBecomeActive(const Notification& notification);
    virtual void applicationWillResignActive(const Notification& notification);
    virtual void applicationDidResignActive(const Notification& notification);
    virtual void applicationWillTerminate(const Notification& notification);

    // The application object's messages.
    void applicationWillFinishLaunching() override;
    void applicationDidFinishLaunching() override;
    void applicationDidBecomeActive() override;
    void applicationDidResignActive() override;

    // Offers to copy the application from a read-only removable volume to the
    // applications folder and to launch it from there. Nothing calls it but the
    // application itself.
    virtual void dealWithLaunchFromDiskImage();

    // What the offer works with; replaceable in tests.
    struct DiskImageEnvironment {
        // The application's folder (holding the executable and its resources).
        std::function<std::string()> bundlePath;
        // Where removable media are mounted ("/media/", "/run/media/", "/mnt/").
        std::vector<std::string> removableMediaRoots;
        std::function<std::vector<MountedVolume>()> mountedVolumes;
        std::function<std::string()> applicationsFolder;
        std::function<AlertResponse(const Alert&)> runAlert;
        // Starts the copy at the given folder; false when it could not.
        std::function<bool(const std::string& bundlePath)> launch;
        std::function<void()> terminate;
        // Whether the application is quitting: a quit while the offer is open
        // ends it unanswered, nothing copied or launched.
        std::function<bool()> isTerminating;
    };
    DiskImageEnvironment diskImageEnvironment;

    // Copies the folder `source` to `destination`, through a temporary sibling
    // renamed into place only when the copy is complete; when replacing, the
    // old copy is removed only after the new one is in place. False (and the
    // old copy untouched) on failure.
    static bool copyIntoPlace(const std::string& source, const std::string& destination, bool replacing);

private:
    void run(const CallbackList& list, const Notification& notification);
    // Connects the application's quit to applicationWillTerminate, once an
    // application object exists; the connection ends with this delegate.
    void bridgeQuit();

    std::unique_ptr<MenuItemManager> m_menuItemManager;
    std::unique_ptr<QObject> m_quitBridge;
};
