// The cost of the heartbeat: one tick through the whole engine (idle-time
// read, classification, state machine, working or break state, sub-state,
// parameter write-back with its notifications), and a simulated eight-hour
// working day of 115,200 ticks with typing, pauses, breaks and the status
// item read after every tick.

#include "engine/BaseState.h"
#include "engine/MainControllerProtocol.h"

#include "support/CacheSweep.h"
#include "support/EngineRig.h"

#include <benchmark/benchmark.h>

namespace {

// Reads what the application delegate reads after each tick.
class StatusReader : public MainControllerProtocol {
public:
    void resetActivityMonitorPositionRightBottom(Object*) override {}
    void showSetupAssistant(Object*) override {}
    void disableMenuShortcuts() override {}
    void bringToFront(Object*) override {}
    void updateMenuAndIconUsingState(BaseState& state) override {
        benchmark::DoNotOptimize(state.getMenuItemText());
        benchmark::DoNotOptimize(state.getMenuItemImage());
        benchmark::DoNotOptimize(state.getApplicationIcon());
        benchmark::DoNotOptimize(state.isDisabled());
    }
};

// A rig that reports after each tick to `status`, or to nothing.
std::unique_ptr<EngineRig> startedRig(StatusReader* status) {
    auto rig = std::make_unique<EngineRig>("ostrel-engine-bench");
    rig->start(status);
    return rig;
}

void BM_OneTick(benchmark::State& state) {
    auto rig = startedRig(nullptr);
    for (auto _ : state)
        rig->tick();
    state.counters["disk writes"] = rig->fileWritten() ? 1 : 0;
}
BENCHMARK(BM_OneTick);

void BM_OneTickWithStatusRead(benchmark::State& state) {
    StatusReader status;
    auto rig = startedRig(&status);
    for (auto _ : state)
        rig->tick();
    state.counters["disk writes"] = rig->fileWritten() ? 1 : 0;
}
BENCHMARK(BM_OneTickWithStatusRead);

// A tick as the program meets it, after a sweep of the caches.
void BM_OneTickWithColdCaches(benchmark::State& state) {
    StatusReader status;
    auto rig = startedRig(state.range(0) != 0 ? &status : nullptr);
    CacheSweep sweep;
    for (auto _ : state) {
        state.PauseTiming();
        sweep.run();
        state.ResumeTiming();
        rig->tick();
    }
}
// A fixed count: every tick costs a sweep of the buffer first.
// The argument: 1 with the status item read after the tick, 0 without.
BENCHMARK(BM_OneTickWithColdCaches)->Arg(0)->Arg(1)->Iterations(300);

void BM_EightHourDay(benchmark::State& state) {
    constexpr int kTicksPerDay = 8 * 60 * 60 * 4;
    int breaks = 0;
    bool written = false;
    StatusReader status;
    for (auto _ : state) {
        state.PauseTiming();
        auto rig = startedRig(&status);
        state.ResumeTiming();
        breaks += rig->ticksCountingBreaks(kTicksPerDay);
        state.PauseTiming();
        written = written || rig->fileWritten();
        rig.reset();
        state.ResumeTiming();
    }
    state.counters["breaks per day"] = benchmark::Counter(breaks, benchmark::Counter::kAvgIterations);
    state.counters["disk writes"] = written ? 1 : 0;
    state.counters["per tick"] = benchmark::Counter(
        double(kTicksPerDay), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_EightHourDay)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
