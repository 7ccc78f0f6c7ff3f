// The cost of the heartbeat: one tick through the whole engine (idle-time
// read, classification, state machine, working or break state, sub-state,
// parameter write-back with its notifications), and a simulated eight-hour
// working day of 115,200 ticks with typing, pauses, breaks and the status
// item read after every tick.

#include "engine/ActivityMonitor.h"
#include "engine/BaseState.h"
#include "engine/BreakState.h"
#include "engine/Engine.h"
#include "engine/EngineBuilder.h"
#include "engine/MainControllerProtocol.h"
#include "engine/RegisteredDefaults.h"
#include "platform/core/Calendar.h"
#include "platform/core/Clock.h"
#include "platform/core/Defaults.h"
#include "platform/core/IdleSource.h"
#include "platform/core/ManualClock.h"

#include "support/TypingPattern.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <unistd.h>
#include <vector>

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

struct Rig {
    explicit Rig(bool readStatus, int activeTicks = 400, int pauseTicks = 80)
        : path(std::filesystem::temp_directory_path() / ("ostrel-engine-bench-" + std::to_string(::getpid())))
        , defaults(path.string())
        , idle(activeTicks, pauseTicks) {
        DateComponents morning;
        morning.year = 2026;
        morning.month = 3;
        morning.day = 10;
        morning.hour = 9;
        clock.set(Calendar::date(morning));
        RegisteredDefaults::registerDefaults(defaults, nullptr);
        EngineServices services;
        services.defaults = &defaults;
        services.clock = &clock;
        services.idleSource = &idle;
        if (readStatus)
            services.mainController = &status;
        engine = EngineBuilder::build(services);
        engine->loadDefaults();
        engine->deliverTimeSinceLastQuit();
    }
    ~Rig() {
        engine.reset();
        std::filesystem::remove(path);
    }

    void tick() {
        clock.advance(0.25);
        engine->activityMonitor().onTimer();
    }
    bool fileWritten() const { return std::filesystem::exists(path); }

    std::filesystem::path path;
    Defaults defaults;
    ManualClock clock;
    TypingPattern idle;
    StatusReader status;
    std::unique_ptr<Engine> engine;
};

void BM_OneTick(benchmark::State& state) {
    Rig rig(false);
    for (auto _ : state)
        rig.tick();
    state.counters["disk writes"] = rig.fileWritten() ? 1 : 0;
}
BENCHMARK(BM_OneTick);

void BM_OneTickWithStatusRead(benchmark::State& state) {
    Rig rig(true);
    for (auto _ : state)
        rig.tick();
    state.counters["disk writes"] = rig.fileWritten() ? 1 : 0;
}
BENCHMARK(BM_OneTickWithStatusRead);

// A tick as the program meets it: a quarter of a second after the last one,
// with the caches filled by everything else the machine did meanwhile (here
// a sweep through a buffer larger than the caches before every tick).
void BM_OneTickWithColdCaches(benchmark::State& state) {
    Rig rig(state.range(0) != 0);
    std::vector<char> elsewhere(32 << 20);
    unsigned sum = 0;
    for (auto _ : state) {
        state.PauseTiming();
        for (size_t i = 0; i < elsewhere.size(); i += 64)
            sum += unsigned(++elsewhere[i]);
        state.ResumeTiming();
        rig.tick();
    }
    benchmark::DoNotOptimize(sum);
}
// A fixed count: every tick costs a sweep of the buffer first.
// The argument: 1 with the status item read after the tick, 0 without.
BENCHMARK(BM_OneTickWithColdCaches)->Arg(0)->Arg(1)->Iterations(300);

void BM_EightHourDay(benchmark::State& state) {
    constexpr int kTicksPerDay = 8 * 60 * 60 * 4;
    int breaks = 0;
    bool written = false;
    for (auto _ : state) {
        state.PauseTiming();
        auto rig = std::make_unique<Rig>(true);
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
