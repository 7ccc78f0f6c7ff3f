#pragma once

#include "platform/core/Responder.h"

#include <functional>
#include <string>

class Defaults;
class QAction;

// Switches between the full application (main window with the main menu, a
// taskbar entry) and the dockless one (only the tray icon). The choice is the
// user default "dockless"; it takes effect at the next launch, so after the
// switch the user is asked whether to quit now.
//
// The main interface makes one, sets the two menu items, calls awakeFromNib(),
// and lets both items send "toggleDockMode:" to it.
class DockManager : public Responder {
public:
    explicit DockManager(Defaults* defaults = nullptr);
    ~DockManager() override;

    // The instance that woke last; null before.
    static DockManager* sharedManager();

    // Becomes the shared instance and labels both items for the mode the
    // application was launched in.
    void awakeFromNib();

    static std::string menuLabelForValue(bool dockless);

    // The menu action: confirm, store the flipped setting, offer to quit.
    void toggleDockMode(Object* sender);
    // "Quit" / "Wait till Next Restart".
    void relaunch();

    // The second way: store the mode, put the matching template over the
    // application folder's Contents/Info.plist, then offer to quit.
    void runAsNormalApplication();
    void runAsDocklessApplication();
    void changeUserInterfaceModeAndRelaunch();

    QAction* mainMenuDockSwitchingMenuItem = nullptr;
    QAction* gearMenuDockSwitchingMenuItem = nullptr;

    // The application's folder (holding Contents/); the executable's folder by default.
    std::string bundlePath;
    // Quits through the application's quit sequence; replaceable in tests.
    std::function<void()> terminate;

private:
    Defaults& defaults() const;
    void presentError(const std::string& message);

    Defaults* m_defaults = nullptr;
};
