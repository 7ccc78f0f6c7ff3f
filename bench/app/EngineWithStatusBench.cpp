// The heartbeat with the application's share: every tick runs through the
// whole engine and then the delegate's refresh of the tray icon and the Dock
// tile (the figure icons drawn by the image renderer, its cache warm).

#include "app/MainController.h"
#include "engine/ActivityMonitor.h"
#include "engine/BreakState.h"
#include "engine/Engine.h"
#include "engine/EngineBuilder.h"
#include "engine/EngineServices.h"
#include "engine/RegisteredDefaults.h"
#include "platform/core/Calendar.h"
#include "platform/core/Clock.h"
#include "platform/core/Defaults.h"
#include "platform/core/IdleSource.h"
#include "platform/core/ManualClock.h"
#include "platform/qt/ImageRenderer.h"
#include "platform/qt/StatusItem.h"

#include "support/TypingPattern.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <unistd.h>

namespace {

struct DesktopRig {
    DesktopRig()
        : path(std::filesystem::temp_directory_path() / ("ostrel-app-bench-" + std::to_string(::getpid())))
        , defaults(path.string())
        , idle(400, 80)
        , controller(&defaults) {
        DateComponents morning;
        morning.year = 2026;
        morning.month = 3;
        morning.day = 10;
        morning.hour = 9;
        clock.set(Calendar::date(morning));
        RegisteredDefaults::registerDefaults(defaults, nullptr);
        controller.resetStatusItem();
        EngineServices services;
        services.defaults = &defaults;
        services.clock = &clock;
        services.idleSource = &idle;
        services.mainController = &controller;
        services.activityWindow = &controller;
        engine = EngineBuilder::build(services);
        engine->loadDefaults();
        engine->deliverTimeSinceLastQuit();
    }
    ~DesktopRig() {
        engine.reset();
        std::filesystem::remove(path);
    }

    void tick() {
        clock.advance(0.25);
        engine->activityMonitor().onTimer();
    }

    std::filesystem::path path;
    Defaults defaults;
    ManualClock clock;
    TypingPattern idle;
    MainController controller;
    std::unique_ptr<Engine> engine;
};

void BM_OneTickWithTrayRefresh(benchmark::State& state) {
    DesktopRig rig;
    for (auto _ : state)
        rig.tick();
    state.counters["tray icon updates"] = rig.controller.statusItem()->iconUpdateCount();
    state.counters["tooltip updates"] = rig.controller.statusItem()->toolTipUpdateCount();
}
BENCHMARK(BM_OneTickWithTrayRefresh);

void BM_EightHourDayWithTrayRefresh(benchmark::State& state) {
    constexpr int kTicksPerDay = 8 * 60 * 60 * 4;
    int breaks = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto rig = std::make_unique<DesktopRig>();
        BaseState* breakState = &rig->engine->breakState();
        bool inBreak = false;
        state.ResumeTiming();
        for (int tick = 0; tick < kTicksPerDay; ++tick) {
            rig->tick();
            bool nowInBreak = &rig->engine->currentState() == breakState;
            breaks += nowInBreak && !inBreak;
            inBreak = nowInBreak;
        }
        state.PauseTiming();
        rig.reset();
        state.ResumeTiming();
    }
    state.counters["breaks per day"] = benchmark::Counter(breaks, benchmark::Counter::kAvgIterations);
    state.counters["per tick"] = benchmark::Counter(
        double(kTicksPerDay), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_EightHourDayWithTrayRefresh)->Unit(benchmark::kMillisecond);

} // namespace
