#pragma once

class ActivityWindowControl;
class ApplicationControl;
class AudioPlayer;
class BreakContent;
class BreakScreen;
class Clock;
class DarkModeSource;
class Defaults;
class HotKeyHints;
class IdleSource;
class MainControllerProtocol;
class MessagePresenter;
class Responder;
class TimerScheduler;
class WakeSource;

// What the engine reaches outside itself, handed to EngineBuilder::build.
// Every field may stay null; the engine then uses:
//   defaults        Defaults::standard()
//   clock           Clock::system()
//   idleSource      "no input" (every tick passive)
//   timerScheduler  no heartbeat timer (ticks only through ActivityMonitor::onTimer)
//   wakeSource      no wake notifications
//   application     nothing is made the activity monitor's previous responder
//   the others      do-nothing implementations (NullMessagePresenter, …)
// Whatever is given must outlive the engine.
struct EngineServices {
    Defaults* defaults{nullptr};
    Clock* clock{nullptr};
    IdleSource* idleSource{nullptr};
    TimerScheduler* timerScheduler{nullptr};
    WakeSource* wakeSource{nullptr};

    // The status-item redraw after each tick (the application delegate).
    MainControllerProtocol* mainController{nullptr};
    // The message center.
    MessagePresenter* messages{nullptr};
    // The audio manager.
    AudioPlayer* audio{nullptr};
    // The activity window (shown and hidden by the working state).
    ActivityWindowControl* activityWindow{nullptr};
    // The break-screen manager (prepare / fadeIn / fadeOut).
    BreakScreen* breakScreen{nullptr};
    // The break content's controller (tabs and stepping of stretches and tips).
    BreakContent* breakContent{nullptr};
    // The hot-key manager's countdown hint lines.
    HotKeyHints* hotKeyHints{nullptr};
    // Activation and hiding of the application.
    ApplicationControl* application{nullptr};
    // Dark mode, read by the states when they draw the status item.
    DarkModeSource* darkMode{nullptr};

    // The head of the command route: its next responder becomes the activity
    // monitor (application → ActivityMonitor → StateMachine → current state
    // → the break's current sub-state).
    Responder* applicationResponder{nullptr};
};
