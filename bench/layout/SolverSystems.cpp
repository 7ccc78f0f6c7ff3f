/*
 * Fills a solver with a row or a grid of views and solves it once, ready for edits of the window's
 * width. Both builders pin the first view, tie the others to their neighbours and close the last
 * one against rootWidth. They then make that width editable and suggest one that suits the views.
 * Both need a size of at least 1, as they read the first view unconditionally.
 */
#include "SolverSystems.h"

namespace {

const double preferred = Strength::fromPriority(250);
const double edit = Strength::fromPriority(999.9);

// A view at least 10 wide and high, preferring 20 high.
void addSizes(Solver& solver, const BenchView& view) {
    solver.addConstraint(Expression(view.width) >= Expression(10.0));
    solver.addConstraint(Expression(view.height) >= Expression(10.0));
    // Optional, unlike the two minimums; nothing in either system opposes it, so heights can
    // settle at 20.
    solver.addConstraint((Expression(view.height) == Expression(20.0)) | preferred);
}

} // namespace

void buildChain(BenchSystem& system, int count) {
    Solver& solver = system.solver;
    // Sized before any reference to a view is taken, since growing the vector later would move the
    // views.
    system.views.resize(size_t(count));
    auto& views = system.views;
    solver.addConstraint(Expression(views[0].left) == Expression(8.0));
    solver.addConstraint(Expression(views[0].top) == Expression(8.0));
    for (int i = 0; i < count; ++i) {
        const BenchView& view = views[size_t(i)];
        addSizes(solver, view);
        if (i > 0) {
            const BenchView& previous = views[size_t(i - 1)];
            solver.addConstraint(Expression(view.left) == previous.left + previous.width + 8.0);
            solver.addConstraint(Expression(view.top) == Expression(previous.top));
            // Equal widths leave one unknown, which the closing constraint on rootWidth settles.
            solver.addConstraint(Expression(view.width) == Expression(previous.width));
        }
    }
    const BenchView& last = views.back();
    solver.addConstraint(last.left + last.width + 8.0 == Expression(system.rootWidth));
    solver.addEditVariable(system.rootWidth, edit);
    // Makes each view 50 wide: 1000 views give 58008, less 8 at the left and 8 after each view,
    // leaving 50000. The minimum width of 10 needs at least 18 * count + 8.
    solver.suggestValue(system.rootWidth, 58.0 * count + 8);
    solver.updateVariables();
}

void buildGrid(BenchSystem& system, int size) {
    Solver& solver = system.solver;
    system.views.resize(size_t(size * size));
    auto at = [&](int row, int column) -> const BenchView& {
        // Views are stored row by row: with size 30, row 2 and column 5 is view 65.
        return system.views[size_t(row * size + column)];
    };
    solver.addConstraint(Expression(at(0, 0).left) == Expression(8.0));
    solver.addConstraint(Expression(at(0, 0).top) == Expression(8.0));
    for (int row = 0; row < size; ++row) {
        for (int column = 0; column < size; ++column) {
            const BenchView& view = at(row, column);
            addSizes(solver, view);
            if (column > 0) {
                const BenchView& before = at(row, column - 1);
                solver.addConstraint(Expression(view.left) == before.left + before.width + 8.0);
                solver.addConstraint(Expression(view.top) == Expression(before.top));
                // Lower rows take their widths from the row above, so linking them sideways as
                // well would only repeat it.
                if (row == 0)
                    solver.addConstraint(Expression(view.width) == Expression(before.width));
            }
            if (row > 0) {
                const BenchView& above = at(row - 1, column);
                // With the tops equal along each row, this also forces equal heights in the row
                // above.
                solver.addConstraint(Expression(view.top) == above.top + above.height + 8.0);
                solver.addConstraint(Expression(view.left) == Expression(above.left));
                solver.addConstraint(Expression(view.width) == Expression(above.width));
            }
        }
    }
    // One corner is enough, because every row shares the lefts and widths of the first.
    const BenchView& corner = at(size - 1, size - 1);
    solver.addConstraint(corner.left + corner.width + 8.0 == Expression(system.rootWidth));
    solver.addEditVariable(system.rootWidth, edit);
    // Makes each view 40 wide: size 30 gives 1448, less 8 and 30 * 8, leaving 1200 for 30 columns.
    solver.suggestValue(system.rootWidth, 48.0 * size + 8);
    solver.updateVariables();
}
