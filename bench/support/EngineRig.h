#pragma once

#include "engine/ActivityMonitor.h"
#include "engine/BreakState.h"
#include "engine/Engine.h"
#include "engine/EngineBuilder.h"
#include "engine/EngineServices.h"
#include "engine/RegisteredDefaults.h"
#include "platform/core/Calendar.h"
#include "platform/core/Defaults.h"
#include "platform/core/ManualClock.h"

#include "support/TypingPattern.h"

#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

// The whole engine as the program runs it, ticked by hand: the registered
// settings over a file of its own in the temporary folder (removed again), a
// clock set to a weekday morning that each tick moves on by a quarter of a
// second, and a typing pattern as the idle source. start() builds the engine
// once whatever it reports to exists.
class EngineRig {
public:
    explicit EngineRig(const std::string& name, int activeTicks = 400, int pauseTicks = 80)
        : path(std::filesystem::temp_directory_path() / (name + "-" + std::to_string(::getpid())))
        , defaults(path.string())
        , idle(activeTicks, pauseTicks) {
        DateComponents morning;
        morning.year = 2026;
        morning.month = 3;
        morning.day = 10;
        morning.hour = 9;
        clock.set(Calendar::date(morning));
        RegisteredDefaults::registerDefaults(defaults, nullptr);
    }
    ~EngineRig() {
        stop();
        std::filesystem::remove(path);
    }

    void start(MainControllerProtocol* mainController = nullptr,
               ActivityWindowControl* activityWindow = nullptr) {
        EngineServices services;
        services.defaults = &defaults;
        services.clock = &clock;
        services.idleSource = &idle;
        services.mainController = mainController;
        services.activityWindow = activityWindow;
        engine = EngineBuilder::build(services);
        engine->loadDefaults();
        engine->deliverTimeSinceLastQuit();
    }
    // Ends the engine before what it reports to goes.
    void stop() { engine.reset(); }

    void tick() {
        clock.advance(0.25);
        engine->activityMonitor().onTimer();
    }
    // Runs `ticks` ticks; how many breaks began in them.
    int ticksCountingBreaks(int ticks) {
        const BaseState* breakState = &engine->breakState();
        bool inBreak = &engine->currentState() == breakState;
        int breaks = 0;
        for (int i = 0; i < ticks; ++i) {
            tick();
            const bool nowInBreak = &engine->currentState() == breakState;
            breaks += nowInBreak && !inBreak;
            inBreak = nowInBreak;
        }
        return breaks;
    }
    bool fileWritten() const { return std::filesystem::exists(path); }

    std::filesystem::path path;
    Defaults defaults;
    ManualClock clock;
    TypingPattern idle;
    std::unique_ptr<Engine> engine;
};
