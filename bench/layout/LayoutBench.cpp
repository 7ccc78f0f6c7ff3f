#include "SolverSystems.h"

#include "toolkit/BricksLayoutValidator.h"

#include "platform/layout/GridView.h"
#include "platform/layout/LayoutConstraint.h"
#include "platform/layout/LayoutView.h"

#include <QApplication>
#include <QLabel>
#include <QWidget>

#include <benchmark/benchmark.h>

#include <fstream>
#include <memory>
#include <unistd.h>

namespace {

// The process's resident memory, in megabytes.
double residentMegabytes() {
    std::ifstream statm("/proc/self/statm");
    long size = 0;
    long resident = 0;
    statm >> size >> resident;
    return double(resident) * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// A million cycles of adding and removing two constraints (one required, one optional) in a
// 100-view chain: the resident memory before and after, and the time per cycle.
void BM_AddRemoveCycles(benchmark::State& state) {
    const int cycles = int(state.range(0));
    for (auto _ : state) {
        BenchSystem system;
        buildChain(system, 100);
        const double before = residentMegabytes();
        const BenchView& view = system.views[50];
        for (int i = 0; i < cycles; ++i) {
            const Constraint required = Expression(view.left) >= Expression(double(i % 7));
            const Constraint optional =
                (Expression(view.width) == Expression(40.0)) | Strength::fromPriority(300);
            system.solver.addConstraint(required);
            system.solver.addConstraint(optional);
            system.solver.removeConstraint(optional);
            system.solver.removeConstraint(required);
        }
        state.counters["rss_before_MB"] = before;
        state.counters["column_entries"] = double(system.solver.statistics().columnEntries);
        state.counters["symbol_ids"] = double(system.solver.statistics().symbolIds);
        state.counters["rss_after_MB"] = residentMegabytes();
        state.counters["per_cycle"] =
            benchmark::Counter(double(cycles), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    }
}
BENCHMARK(BM_AddRemoveCycles)->Arg(1000000)->Arg(3000000)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_ChainBuild(benchmark::State& state) {
    for (auto _ : state) {
        BenchSystem system;
        buildChain(system, int(state.range(0)));
        benchmark::DoNotOptimize(system.views.back().left.value());
    }
}
BENCHMARK(BM_ChainBuild)->Arg(1000)->Unit(benchmark::kMillisecond);

void BM_GridBuild(benchmark::State& state) {
    for (auto _ : state) {
        BenchSystem system;
        buildGrid(system, int(state.range(0)));
        benchmark::DoNotOptimize(system.views.back().left.value());
    }
}
BENCHMARK(BM_GridBuild)->Arg(30)->Unit(benchmark::kMillisecond);

// One edit of the window's width and the variables read back, alternating between two widths.
template<void (*build)(BenchSystem&, int)>
void resolve(benchmark::State& state, double narrow, double wide) {
    BenchSystem system;
    build(system, int(state.range(0)));
    bool toggle = false;
    for (auto _ : state) {
        toggle = !toggle;
        system.solver.suggestValue(system.rootWidth, toggle ? narrow : wide);
        system.solver.updateVariables();
        benchmark::DoNotOptimize(system.views.back().left.value());
    }
}

void BM_ChainResolve(benchmark::State& state) {
    resolve<buildChain>(state, 58.0 * 1000 - 400, 58.0 * 1000 + 408);
}
BENCHMARK(BM_ChainResolve)->Arg(1000)->Unit(benchmark::kMicrosecond);

void BM_GridResolve(benchmark::State& state) {
    resolve<buildGrid>(state, 48.0 * 30 - 200, 48.0 * 30 + 208);
}
BENCHMARK(BM_GridResolve)->Arg(30)->Unit(benchmark::kMicrosecond);

// The chain system as widgets in a window, laid out again after each resize: the solve plus reading
// intrinsic sizes and setting 1,000 geometries.
void BM_WidgetChainResize(benchmark::State& state) {
    auto root = std::make_unique<QWidget>();
    const int count = int(state.range(0));
    root->resize(58 * count + 8, 100);
    LayoutView* rootView = LayoutView::of(root.get());
    QWidget* previous = nullptr;
    using A = LayoutAttribute;
    using R = LayoutRelation;
    for (int i = 0; i < count; ++i) {
        auto* view = new QWidget(root.get());
        LayoutView::of(view)->setTranslatesAutoresizingMaskIntoConstraints(false);
        auto preferred = LayoutConstraint::create(view, A::height, R::equal, 20);
        preferred->setPriority(250);
        rootView->addConstraints({LayoutConstraint::create(view, A::width, R::greaterThanOrEqual, 10),
                                  LayoutConstraint::create(view, A::height, R::greaterThanOrEqual, 10),
                                  preferred});
        if (previous) {
            rootView->addConstraints(
                {LayoutConstraint::create(view, A::left, R::equal, previous, A::right, 1, 8),
                 LayoutConstraint::create(view, A::top, R::equal, previous, A::top, 1, 0),
                 LayoutConstraint::create(view, A::width, R::equal, previous, A::width, 1, 0)});
        } else {
            rootView->addConstraints(
                {LayoutConstraint::create(view, A::left, R::equal, root.get(), A::left, 1, 8),
                 LayoutConstraint::create(view, A::top, R::equal, root.get(), A::top, 1, 8)});
        }
        previous = view;
    }
    rootView->addConstraint(
        LayoutConstraint::create(previous, A::right, R::equal, root.get(), A::right, 1, -8));
    rootView->layoutSubtreeIfNeeded();
    bool toggle = false;
    for (auto _ : state) {
        toggle = !toggle;
        root->resize(toggle ? 58 * count - 400 : 58 * count + 408, 100);
        rootView->layoutSubtreeIfNeeded();
        benchmark::DoNotOptimize(previous->x());
    }
}
BENCHMARK(BM_WidgetChainResize)->Arg(1000)->Unit(benchmark::kMicrosecond);

// A 30 × 30 grid view of labels in a window: building its constraints and the first layout.
void BM_GridViewFirstLayout(benchmark::State& state) {
    const int size = int(state.range(0));
    for (auto _ : state) {
        auto root = std::make_unique<QWidget>();
        root->resize(2000, 1000);
        auto* grid = new GridView(root.get());
        for (int row = 0; row < size; ++row) {
            std::vector<QWidget*> views;
            for (int column = 0; column < size; ++column)
                views.push_back(new QLabel(QString::number(row * size + column)));
            grid->addRow(views);
        }
        LayoutView::of(grid)->setTranslatesAutoresizingMaskIntoConstraints(false);
        LayoutView::of(root.get())
            ->addConstraints({LayoutConstraint::create(grid, LayoutAttribute::left, LayoutRelation::equal,
                                                       root.get(), LayoutAttribute::left, 1, 0),
                              LayoutConstraint::create(grid, LayoutAttribute::top, LayoutRelation::equal,
                                                       root.get(), LayoutAttribute::top, 1, 0)});
        LayoutView::of(root.get())->layoutSubtreeIfNeeded();
        benchmark::DoNotOptimize(grid->width());
    }
}
BENCHMARK(BM_GridViewFirstLayout)->Arg(30)->Unit(benchmark::kMillisecond);

// The trees the validator is timed on, `count` views each, in a window sized to hold them.
enum class Tree {
    plain, // labels placed by geometry, without layout data
    chain, // labels laid out by constraints, each 4 below the one before
    grid,  // labels laid out by constraints in rows of 20, each 8 right of the one before in its row
           // and 4 below the one above
};

std::unique_ptr<QWidget> validationTree(Tree tree, int count, std::vector<QLabel*>* labels = nullptr) {
    auto root = std::make_unique<QWidget>();
    const int columns = tree == Tree::grid ? 20 : 1;
    const int rows = (count + columns - 1) / columns;
    root->resize(100 * columns + 8, 30 * rows + 8);
    if (tree == Tree::plain) {
        for (int i = 0; i < count; ++i) {
            auto* label = new QLabel(QString("label %1").arg(i), root.get());
            label->setGeometry(8, 30 * i, 80, 20);
            if (labels)
                labels->push_back(label);
        }
        return root;
    }
    LayoutView* rootView = LayoutView::of(root.get());
    using A = LayoutAttribute;
    using R = LayoutRelation;
    std::vector<QLabel*> made;
    for (int i = 0; i < count; ++i) {
        auto* label = new QLabel(QString("label %1").arg(i), root.get());
        LayoutView::of(label)->setTranslatesAutoresizingMaskIntoConstraints(false);
        const int row = i / columns;
        const int column = i % columns;
        QWidget* before = column > 0 ? made[size_t(i - 1)] : nullptr;
        QWidget* above = row > 0 ? made[size_t(i - columns)] : nullptr;
        rootView->addConstraints(
            {before ? LayoutConstraint::create(label, A::left, R::equal, before, A::right, 1, 8)
                    : LayoutConstraint::create(label, A::left, R::equal, root.get(), A::left, 1, 8),
             above ? LayoutConstraint::create(label, A::top, R::equal, above, A::bottom, 1, 4)
                   : LayoutConstraint::create(label, A::top, R::equal, root.get(), A::top, 1, 4)});
        made.push_back(label);
    }
    if (labels)
        *labels = made;
    return root;
}

// The first validation of a freshly built tree. With laidOut, the window has been laid out before (as
// a shown window has), so the figure is the validator's own; without, it includes the first layout.
void validateFirst(benchmark::State& state, Tree tree, bool laidOut) {
    const int count = int(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        auto root = validationTree(tree, count);
        if (laidOut && tree != Tree::plain)
            LayoutView::of(root.get())->layoutSubtreeIfNeeded();
        state.ResumeTiming();
        auto issues = BricksLayoutValidator::validate(root.get(), BricksLayoutValidator::Phase::both);
        benchmark::DoNotOptimize(issues.size());
        state.PauseTiming();
        root.reset();
        state.ResumeTiming();
    }
    state.SetComplexityN(count);
}

// Validating the same tree again and again with nothing changed in between…
void validateAgain(benchmark::State& state, Tree tree) {
    const int count = int(state.range(0));
    auto root = validationTree(tree, count);
    BricksLayoutValidator::validate(root.get(), BricksLayoutValidator::Phase::both);
    for (auto _ : state) {
        auto issues = BricksLayoutValidator::validate(root.get(), BricksLayoutValidator::Phase::both);
        benchmark::DoNotOptimize(issues.size());
    }
    if (tree != Tree::plain) {
        const Solver::Statistics statistics = LayoutView::of(root.get())->solverStatistics();
        state.counters["rows"] = double(statistics.rows);
        state.counters["cells"] = double(statistics.cells);
    }
    state.SetComplexityN(count);
}

// …and after each resize of the window, so that each validation lays the window out and reads the
// new solution afresh.
void validateAfterResize(benchmark::State& state, Tree tree) {
    const int count = int(state.range(0));
    auto root = validationTree(tree, count);
    const QSize size = root->size();
    bool toggle = false;
    for (auto _ : state) {
        toggle = !toggle;
        root->resize(size.width() + (toggle ? 1 : 0), size.height());
        auto issues = BricksLayoutValidator::validate(root.get(), BricksLayoutValidator::Phase::both);
        benchmark::DoNotOptimize(issues.size());
    }
    state.SetComplexityN(count);
}

// 100 to 800 views: the time should grow with the count, not faster (the complexity line tells).
#define VALIDATION_SIZES Arg(100)->Arg(200)->Arg(400)->Arg(800)->Complexity()->Unit(benchmark::kMillisecond)

BENCHMARK_CAPTURE(validateFirst, Plain, Tree::plain, true)->VALIDATION_SIZES;
BENCHMARK_CAPTURE(validateFirst, Chain, Tree::chain, true)->VALIDATION_SIZES;
BENCHMARK_CAPTURE(validateFirst, Grid, Tree::grid, true)->VALIDATION_SIZES;
BENCHMARK_CAPTURE(validateFirst, ChainWithLayout, Tree::chain, false)->VALIDATION_SIZES;
BENCHMARK_CAPTURE(validateFirst, GridWithLayout, Tree::grid, false)->VALIDATION_SIZES;
BENCHMARK_CAPTURE(validateAgain, Plain, Tree::plain)->VALIDATION_SIZES;
BENCHMARK_CAPTURE(validateAgain, Chain, Tree::chain)->VALIDATION_SIZES;
BENCHMARK_CAPTURE(validateAgain, Grid, Tree::grid)->VALIDATION_SIZES;
BENCHMARK_CAPTURE(validateAfterResize, Chain, Tree::chain)->VALIDATION_SIZES;
BENCHMARK_CAPTURE(validateAfterResize, Grid, Tree::grid)->VALIDATION_SIZES;

// A label of the 100-label column whose text changes width, laid out and asked whether its layout
// is ambiguous after each change, 100,000 times: the resident memory before and after.
void BM_LabelTextChangesWithAmbiguityChecks(benchmark::State& state) {
    const int changes = int(state.range(0));
    for (auto _ : state) {
        std::vector<QLabel*> labels;
        auto root = validationTree(Tree::chain, 100, &labels);
        LayoutView::of(root.get())->layoutSubtreeIfNeeded();
        QLabel* label = labels[50];
        const double before = residentMegabytes();
        bool ambiguous = false;
        for (int i = 0; i < changes; ++i) {
            label->setText(i % 2 ? "a rather longer text" : "short");
            LayoutView::of(root.get())->layoutSubtreeIfNeeded();
            ambiguous |= LayoutView::of(label)->hasAmbiguousLayout();
        }
        const Solver::Statistics statistics = LayoutView::of(root.get())->solverStatistics();
        state.counters["rss_before_MB"] = before;
        state.counters["rss_after_MB"] = residentMegabytes();
        state.counters["symbol_ids"] = double(statistics.symbolIds);
        state.counters["column_entries"] = double(statistics.columnEntries);
        state.counters["ambiguous"] = ambiguous;
        state.counters["per_change"] =
            benchmark::Counter(double(changes), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    }
}
BENCHMARK(BM_LabelTextChangesWithAmbiguityChecks)->Arg(100000)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
