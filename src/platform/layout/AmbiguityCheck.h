#pragma once

#include "platform/layout/Expression.h"
#include "platform/layout/OptimalFace.h"
#include "platform/layout/Solver.h"

#include <functional>
#include <memory>

// Tells which expressions of a solved system's variables its constraints leave open: those that
// could take another value, further than half a point from the one they have, without breaking any
// constraint, optional ones included, more than now. A view whose frame has such an edge or size
// has an ambiguous layout.
//
// Most questions are answered from the solved tableau alone, through its optimal face. What the
// face leaves undecided is solved exactly: the expression is pushed one point either way by a wish
// weaker than every constraint, in a copy of the system built for it, so the solver itself is never
// changed (a push can leave a solver at another of its optimal solutions).
class AmbiguityCheck {
public:
    // Fills a fresh solver with the same system as the solved one.
    using Build = std::function<void(Solver&)>;

    // The solver must stay as it is while the check is in use.
    AmbiguityCheck(const Solver& solved, Build build);

    // Whether the check was made from this solver as it stands.
    bool reads(const Solver& solver) const;

    bool isOpen(const Expression& expression);

    // The exact answer, by the push described above, in the given solver. The solver keeps its
    // constraints, though it may stand at another of its optimal solutions afterwards.
    static bool pushMoves(Solver& solver, const Expression& expression);

    // How many questions needed the exact answer, for tests and benchmarks.
    size_t exactAnswers() const { return exactAnswers_; }

private:
    // The strength of the push: below every layout priority (from 1 up).
    static constexpr double pushStrength = 1.0e-3;
    // How far an expression must move to count as open.
    static constexpr double tolerance = 0.5;

    const Solver* solved_;
    uint64_t revision_;
    OptimalFace face_;
    Build build_;
    std::unique_ptr<Solver> exact_;
    size_t exactAnswers_ = 0;
};
