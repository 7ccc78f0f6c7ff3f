// The heartbeat with the application's share: every tick runs through the
// whole engine and then the delegate's refresh of the tray icon and the Dock
// tile (the figure icons drawn by the image renderer, its cache warm).

#include "app/DesktopActivityWindowControl.h"
#include "app/MainController.h"
#include "platform/qt/ImageRenderer.h"
#include "platform/qt/StatusItem.h"

#include "support/CacheSweep.h"
#include "support/EngineRig.h"

#include <benchmark/benchmark.h>

namespace {

// The engine reporting to the main controller, as in the program.
struct DesktopRig {
    DesktopRig()
        : controller(&engine.defaults)
        , activityWindow(controller) {
        controller.resetStatusItem();
        engine.start(&controller, &activityWindow);
    }
    ~DesktopRig() { engine.stop(); }

    EngineRig engine{"ostrel-app-bench"};
    MainController controller;
    DesktopActivityWindowControl activityWindow;
};

void BM_OneTickWithTrayRefresh(benchmark::State& state) {
    DesktopRig rig;
    for (auto _ : state)
        rig.engine.tick();
    state.counters["tray icon updates"] = rig.controller.statusItem()->iconUpdateCount();
    state.counters["tooltip updates"] = rig.controller.statusItem()->toolTipUpdateCount();
}
BENCHMARK(BM_OneTickWithTrayRefresh);

// The same tick as the program meets it, after a sweep of the caches: the
// tray refresh's code and data come from memory, with their translations.
void BM_OneTickWithTrayRefreshAndColdCaches(benchmark::State& state) {
    DesktopRig rig;
    CacheSweep sweep;
    for (auto _ : state) {
        state.PauseTiming();
        sweep.run();
        state.ResumeTiming();
        rig.engine.tick();
    }
}
// A fixed count: every tick costs a sweep first.
BENCHMARK(BM_OneTickWithTrayRefreshAndColdCaches)->Iterations(300);

void BM_EightHourDayWithTrayRefresh(benchmark::State& state) {
    constexpr int kTicksPerDay = 8 * 60 * 60 * 4;
    int breaks = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto rig = std::make_unique<DesktopRig>();
        state.ResumeTiming();
        breaks += rig->engine.ticksCountingBreaks(kTicksPerDay);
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
