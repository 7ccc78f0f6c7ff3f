#!/usr/bin/python3
"""Times the layout benchmark's systems with kiwi (python3-kiwisolver), for comparison with
ostrel_layout_bench: the same variables, constraints, weights and edits as SolverSystems.cpp.

Usage: /usr/bin/python3 bench/layout/kiwi_reference.py [--repeat N]
Prints one line per benchmark: name, milliseconds (build) or microseconds (re-solve) per run.
The re-solve loop makes two Python calls per edit (suggestValue, updateVariables), whose call
overhead is part of the figure.
"""

import argparse
import time

import kiwisolver as kiwi


def strength(priority):
    return 10.0 ** (priority / 150.0)


PREFERRED = strength(250)
EDIT = strength(999.9)


class View:
    def __init__(self):
        self.left = kiwi.Variable("left")
        self.top = kiwi.Variable("top")
        self.width = kiwi.Variable("width")
        self.height = kiwi.Variable("height")


class NoSolver:
    """Takes the constraints without solving: times what Python spends making them."""

    def addConstraint(self, constraint):
        pass

    def addEditVariable(self, variable, strength):
        pass

    def suggestValue(self, variable, value):
        pass

    def updateVariables(self):
        pass


def add_sizes(solver, view):
    solver.addConstraint(view.width >= 10.0)
    solver.addConstraint(view.height >= 10.0)
    solver.addConstraint((view.height == 20.0) | PREFERRED)


def build_chain(count, solver_type=kiwi.Solver):
    solver = solver_type()
    root_width = kiwi.Variable("rootWidth")
    views = [View() for _ in range(count)]
    solver.addConstraint(views[0].left == 8.0)
    solver.addConstraint(views[0].top == 8.0)
    for i, view in enumerate(views):
        add_sizes(solver, view)
        if i > 0:
            previous = views[i - 1]
            solver.addConstraint(view.left == previous.left + previous.width + 8.0)
            solver.addConstraint(view.top == previous.top)
            solver.addConstraint(view.width == previous.width)
    last = views[-1]
    solver.addConstraint(last.left + last.width + 8.0 == root_width)
    solver.addEditVariable(root_width, EDIT)
    solver.suggestValue(root_width, 58.0 * count + 8)
    solver.updateVariables()
    return solver, root_width, views


def build_grid(size, solver_type=kiwi.Solver):
    solver = solver_type()
    root_width = kiwi.Variable("rootWidth")
    views = [View() for _ in range(size * size)]

    def at(row, column):
        return views[row * size + column]

    solver.addConstraint(at(0, 0).left == 8.0)
    solver.addConstraint(at(0, 0).top == 8.0)
    for row in range(size):
        for column in range(size):
            view = at(row, column)
            add_sizes(solver, view)
            if column > 0:
                before = at(row, column - 1)
                solver.addConstraint(view.left == before.left + before.width + 8.0)
                solver.addConstraint(view.top == before.top)
                if row == 0:
                    solver.addConstraint(view.width == before.width)
            if row > 0:
                above = at(row - 1, column)
                solver.addConstraint(view.top == above.top + above.height + 8.0)
                solver.addConstraint(view.left == above.left)
                solver.addConstraint(view.width == above.width)
    corner = at(size - 1, size - 1)
    solver.addConstraint(corner.left + corner.width + 8.0 == root_width)
    solver.addEditVariable(root_width, EDIT)
    solver.suggestValue(root_width, 48.0 * size + 8)
    solver.updateVariables()
    return solver, root_width, views


def best_of(repeat, function):
    best = float("inf")
    for _ in range(repeat):
        start = time.perf_counter()
        function()
        best = min(best, time.perf_counter() - start)
    return best


def resolve(built, narrow, wide, edits):
    solver, root_width, views = built

    def run():
        for i in range(edits):
            solver.suggestValue(root_width, narrow if i % 2 == 0 else wide)
            solver.updateVariables()

    return run


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--repeat", type=int, default=5)
    arguments = parser.parse_args()
    repeat = arguments.repeat
    edits = 2000

    print("kiwisolver", kiwi.__version__)
    print("BM_ChainBuild/1000 %.3f ms" % (best_of(repeat, lambda: build_chain(1000)) * 1e3))
    print("BM_GridBuild/30 %.3f ms" % (best_of(repeat, lambda: build_grid(30)) * 1e3))
    print("  of which Python making the constraints: chain %.3f ms, grid %.3f ms" % (
        best_of(repeat, lambda: build_chain(1000, NoSolver)) * 1e3,
        best_of(repeat, lambda: build_grid(30, NoSolver)) * 1e3))
    chain = resolve(build_chain(1000), 58.0 * 1000 - 400, 58.0 * 1000 + 408, edits)
    print("BM_ChainResolve/1000 %.3f us" % (best_of(repeat, chain) / edits * 1e6))
    grid = resolve(build_grid(30), 48.0 * 30 - 200, 48.0 * 30 + 208, edits)
    print("BM_GridResolve/30 %.3f us" % (best_of(repeat, grid) / edits * 1e6))

    # Two cheap calls per edit, for the share of the re-solve figures that is Python's.
    solver, root_width, _ = build_chain(10)

    def calls():
        for _ in range(edits):
            solver.hasEditVariable(root_width)
            solver.hasEditVariable(root_width)

    print("  Python call overhead per edit %.3f us" % (best_of(repeat, calls) / edits * 1e6))

    # A check of the solution: the last view's right edge lies 8 inside the window's width.
    solver, root_width, views = build_chain(1000)
    solver.suggestValue(root_width, 58.0 * 1000 - 400)
    solver.updateVariables()
    last = views[-1]
    print("check chain right edge %.3f" % (last.left.value() + last.width.value()))


if __name__ == "__main__":
    main()
