/*
 * Times one refresh of the status item through the main controller, without the engine, and the
 * composing of a figure icon. Two benchmarks pass a StatusAppearance to updateMenuAndIcon, one
 * with a running text and one with a fixed state, while the third asks MiniIconHelper for icons of
 * changing colours. main creates the QApplication and gives the image renderer its composer before
 * the benchmarks run.
 */
#include "app/MainController.h"
#include "app/MiniIconHelper.h"
#include "platform/core/Defaults.h"
#include "platform/qt/ImageRenderer.h"
#include "platform/qt/StatusItem.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <cstdio>
#include <filesystem>

namespace {

std::unique_ptr<Defaults> benchDefaults() {
    const auto path = std::filesystem::temp_directory_path() / "ostrel-status-bench.plist";
    // The path is the same on every run, so a file left there must not bring its settings into
    // this one.
    std::filesystem::remove(path);
    auto defaults = std::make_unique<Defaults>(path.string());
    defaults->registerDefaults(
        {{"statusMenuMode", PropertyList(int64_t(1))}, {"bigSurCompatibilityMode", PropertyList(true)}});
    return defaults;
}

StatusAppearance workingAt(int seconds, const Color& zone) {
    char text[16];
    // 75 seconds give "01:15".
    std::snprintf(text, sizeof text, "%02d:%02d", seconds / 60, seconds % 60);
    StatusAppearance state;
    AttributedString title(text);
    title.setColor(0, title.length(), zone);
    state.menuItemText = title;
    state.menuItemImage = Image::miniIconForColor(zone);
    state.applicationIcon = Image::named("ost5_macos_tahoe");
    return state;
}

// One refresh per tick while the text changes once a second (every 4th tick).
void BM_StatusRefreshPerTick(benchmark::State& state) {
    auto defaults = benchDefaults();
    MainController controller(defaults.get());
    controller.resetStatusItem();
    int tick = 0;
    for (auto _ : state) {
        // The division holds the text for four ticks: ticks 0 to 3 show 00:00, tick 4 shows 00:01.
        // Building the appearance is part of the measured time.
        controller.updateMenuAndIcon(workingAt(tick / 4, Color::greenColor()));
        ++tick;
    }
    state.counters["trayUpdates"] = controller.statusItem()->toolTipUpdateCount();
}
BENCHMARK(BM_StatusRefreshPerTick);

// The same state on every tick: nothing reaches the tray.
void BM_StatusRefreshUnchanged(benchmark::State& state) {
    auto defaults = benchDefaults();
    MainController controller(defaults.get());
    controller.resetStatusItem();
    // Built once outside the loop, so only the refresh is timed.
    const StatusAppearance still = workingAt(12, Color::yellowColor());
    for (auto _ : state)
        controller.updateMenuAndIcon(still);
}
BENCHMARK(BM_StatusRefreshUnchanged);

// Composing a figure icon when the zone colour changes (not cached).
void BM_MiniIconCompose(benchmark::State& state) {
    double shade = 0;
    for (auto _ : state) {
        // Shade returns to 0 once past 0.99, so the colours repeat after roughly a thousand
        // iterations.
        shade = shade > 0.99 ? 0 : shade + 0.001;
        benchmark::DoNotOptimize(MiniIconHelper::miniIconForColor(Color{shade, 0.8, 0.2, 1}));
    }
}
BENCHMARK(BM_MiniIconCompose);

} // namespace

int main(int argc, char** argv) {
    // Has to precede the QApplication, which chooses its platform plugin on construction.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    ImageRenderer::shared().setMiniIconComposer(
        [](const Image& image) { return MiniIconHelper::compose(image); });
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
