#pragma once

#include "platform/core/Image.h"
#include "platform/core/Responder.h"
#include "platform/qt/ApplicationDelegate.h"

#include <functional>
#include <memory>
#include <vector>

class QApplication;
class QObject;
class ReadinessWaiter;
class QWidget;
class Window;

// The application object: owns the Qt application and the run loop, tells its
// delegate about launching, activation and termination, and is the start of the
// command route (its next responder is the first object commands travel to;
// it answers "terminate:" and "hide:" itself).
// SIGTERM and SIGINT reach the run loop through a self-pipe and, like the end
// of the desktop session, go through the delegate's applicationShouldTerminate.
class Application : public Responder {
public:
    // Makes the Qt application unless one exists (tests make their own).
    Application(int& argc, char** argv);
    ~Application() override;

    // The one application object; null before it is made.
    static Application* shared();

    ApplicationDelegate* delegate() const { return m_delegate; }
    void setDelegate(ApplicationDelegate* delegate) { m_delegate = delegate; }

    // Runs the event loop: first applicationDidFinishLaunching, then events
    // until the application terminates. Answers the exit code.
    int run();

    // Asks the delegate and quits when it answers Now; Later waits for
    // replyToApplicationShouldTerminate.
    void terminate(Object* sender = nullptr);
    void replyToApplicationShouldTerminate(bool shouldTerminate);
    bool isTerminating() const { return m_terminating; }

    bool isActive() const;
    // Makes one of the application's own top-level windows the active one,
    // through the window manager (with a current timestamp) where there is one:
    // a shown window that asks for the keyboard on activation (the break
    // screen), else a modal dialog that holds the input, else the main window
    // of the Dock mode, else the application's front window. Never the tray
    // icon's window, which lives inside the tray.
    void activateIgnoringOtherApps(bool ignoreOthers = true);
    // The window activation picks; null when nothing of ours is shown.
    QWidget* activationTarget() const;
    void hide(Object* sender = nullptr);

    // Sends a command along the route that starts here (the first responder's
    // role), the sender being the application.
    bool doCommandBySelector(const Selector& selector);
    bool sendAction(const Selector& selector, Object* sender);

    std::vector<Window*> windows() const;

    Image applicationIconImage() const { return m_iconImage; }
    void setApplicationIconImage(const Image& image);
    // Where the Dock image goes (the Dock tile); the window icon is set always.
    std::function<void(const Image&)> onApplicationIconChanged;

    // Lets a test deliver a termination signal as the handler would.
    void deliverTerminationSignalForTesting(int signalNumber);

private:
    void installSignalPipe();
    void readSignalPipe();
    void quitNow();
    void activeStateChanged(bool active);

    std::unique_ptr<QApplication> m_ownedApplication;
    ApplicationDelegate* m_delegate = nullptr;
    std::unique_ptr<QObject> m_context;
    std::unique_ptr<ReadinessWaiter> m_signalWaiter;
    bool m_terminating = false;
    bool m_askedForThisQuit = false;
    bool m_wasActive = false;
    Image m_iconImage;
};
