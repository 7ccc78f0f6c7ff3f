#pragma once

#include "RecordingServices.h"
#include "engine/ActivityMonitor.h"
#include "engine/DefaultsPersistenceManager.h"
#include "engine/Engine.h"
#include "engine/EngineBuilder.h"
#include "engine/RegisteredDefaults.h"
#include "engine/StateMachine.h"
#include "engine/WorkingState.h"
#include "platform/core/Calendar.h"
#include "platform/core/Clock.h"
#include "platform/core/Defaults.h"
#include "platform/core/ManualClock.h"
#include "support/ScriptedIdleSource.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <iomanip>
#include <memory>
#include <ostream>
#include <string>
#include <unistd.h>

// Failure messages show a date as 2026-03-30 00:14:24.
inline void PrintTo(const DateComponents& date, std::ostream* out) {
    *out << date.year << "-" << std::setfill('0') << std::setw(2) << date.month << "-" << std::setw(2)
         << date.day << " " << std::setw(2) << date.hour << ":" << std::setw(2) << date.minute << ":"
         << std::setw(2) << date.second;
}

// Central European time with its summer-time rules, written out so no zone
// database is needed.
inline constexpr const char* kTestTimeZone = "CET-1CEST,M3.5.0,M10.5.0/3";

// A whole engine over a private defaults file, a manual clock, a scripted
// idle source and recording collaborators. The clock starts on a Tuesday
// morning, 10 March 2026 at 09:00 local time.
class EngineFixture : public ::testing::Test {
protected:
    void SetUp() override {
        ::setenv("TZ", kTestTimeZone, 1);
        ::tzset();
        folder = std::filesystem::temp_directory_path() /
                 ("ostrel-engine-" + std::to_string(::getpid()) + "-" + std::to_string(++s_counter));
        std::filesystem::create_directories(folder);
        defaults = std::make_unique<Defaults>((folder / "defaults.plist").string());
        RegisteredDefaults::registerDefaults(*defaults, nullptr);
        clock.set(localTime(2026, 3, 10, 9, 0, 0));
        build();
    }

    void TearDown() override {
        engine.reset();
        defaults.reset();
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }

    void build() { build(record); }
    // An engine whose collaborators are all `with`.
    void build(RecordingServices& with) {
        EngineServices services;
        services.defaults = defaults.get();
        services.clock = &clock;
        services.idleSource = &idle;
        services.mainController = &with;
        services.messages = &with;
        services.audio = &with;
        services.activityWindow = &with;
        services.breakScreen = &with;
        services.breakContent = &with;
        services.hotKeyHints = &with;
        services.application = &with;
        services.darkMode = &with;
        engine = EngineBuilder::build(services);
    }

    static TimeInterval localTime(int year, int month, int day, int hour, int minute, int second) {
        DateComponents components;
        components.year = year;
        components.month = month;
        components.day = day;
        components.hour = hour;
        components.minute = minute;
        components.second = second;
        return Calendar::date(components);
    }

    // The first launch: no stored quit time, so the gap is an informal break
    // that starts a fresh work period in the active sub-state.
    void launch() {
        engine->loadDefaults();
        engine->deliverTimeSinceLastQuit();
        record.clear();
    }

    void activeTicks(int count) {
        for (int i = 0; i < count; ++i) {
            clock.advance(0.25);
            engine->stateMachine().activeTick();
        }
    }
    void passiveTicks(int count) {
        for (int i = 0; i < count; ++i) {
            clock.advance(0.25);
            engine->stateMachine().passiveTick();
        }
    }
    bool send(const char* command) {
        return engine->firstResponder().tryToPerform(Selector(command), nullptr);
    }

    WorkingState& working() { return engine->workingState(); }
    int32_t workingParam(const char* key) { return engine->workingState().valueForKey(key).intValue(); }
    BaseState* current() { return &engine->currentState(); }

    std::filesystem::path folder;
    std::unique_ptr<Defaults> defaults;
    ManualClock clock;
    ScriptedIdleSource idle;
    RecordingServices record;
    std::unique_ptr<Engine> engine;

private:
    static inline int s_counter = 0;
};
