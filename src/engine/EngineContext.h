#pragma once

class ActivityWindowControl;
class AdaptationManager;
class ApplicationControl;
class AudioPlayer;
class BreakContent;
class BreakScreen;
class Clock;
class Defaults;
class DefaultsPersistenceManager;
class HotKeyHints;
class MessagePresenter;

// The collaborators every state reaches. The engine builder fills every field
// (do-nothing implementations where the application gave none) before any
// state runs, so states use them without checks.
struct EngineContext {
    Defaults* defaults{nullptr};
    Clock* clock{nullptr};
    MessagePresenter* messages{nullptr};
    AudioPlayer* audio{nullptr};
    ActivityWindowControl* activityWindow{nullptr};
    BreakScreen* breakScreen{nullptr};
    BreakContent* breakContent{nullptr};
    HotKeyHints* hotKeyHints{nullptr};
    ApplicationControl* application{nullptr};
    AdaptationManager* adaptation{nullptr};
    DefaultsPersistenceManager* persistence{nullptr};
};
