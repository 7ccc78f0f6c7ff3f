#pragma once

class Object;
class QWidget;

// What the break screen and the application hot keys need of the application
// delegate. The delegate (MainController) implements it and registers itself
// when it wakes, so this library depends on nothing above it.
class ShortcutsApplicationDelegate {
public:
    virtual ~ShortcutsApplicationDelegate() = default;

    // The registered delegate; null before it has woken.
    static ShortcutsApplicationDelegate* sharedInstance();
    static void setSharedInstance(ShortcutsApplicationDelegate* delegate);

    // The break content view, moved into the break screen once at launch.
    virtual QWidget* mainContentView() const = 0;

    virtual void bringToFront(Object* sender) = 0;
    virtual void attemptToStartBreak(Object* sender) = 0;
    virtual void attemptToSkipBreak(Object* sender) = 0;
    virtual void attemptToEndBreak(Object* sender) = 0;
    virtual void attemptToDelayFor1Minute(Object* sender) = 0;
    virtual void attemptToDelayFor5Minutes(Object* sender) = 0;
    virtual void attemptToDisableFor2Hours(Object* sender) = 0;
};
