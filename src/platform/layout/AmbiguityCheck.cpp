/*
 * Decides whether an expression could take another value, asking the optimal face first and
 * pushing the expression in a second solver when the face is undecided. That solver is built at
 * the first such question and reused.
 */
#include "platform/layout/AmbiguityCheck.h"

#include <cmath>

namespace {

double valueIn(const Solver& solver, const Expression& expression) {
    double value = expression.constant();
    for (const auto& term : expression.terms())
        value += solver.valueOf(term.variable) * term.coefficient;
    return value;
}

} // namespace

AmbiguityCheck::AmbiguityCheck(const Solver& solved, Build build)
    : solved_(&solved)
    , revision_(solved.revision())
    , face_(solved, pushStrength)
    , build_(std::move(build)) {}

bool AmbiguityCheck::reads(const Solver& solver) const {
    return &solver == solved_ && solver.revision() == revision_;
}

bool AmbiguityCheck::isOpen(const Expression& expression) {
    switch (face_.movement(expression, tolerance)) {
    case OptimalFace::Movement::fixed:
        return false;
    case OptimalFace::Movement::beyond:
        return true;
    case OptimalFace::Movement::undecided:
        break;
    }
    ++exactAnswers_;
    if (!exact_) {
        exact_ = std::make_unique<Solver>();
        build_(*exact_);
    }
    return pushMoves(*exact_, expression);
}

bool AmbiguityCheck::pushMoves(Solver& solver, const Expression& expression) {
    const double before = valueIn(solver, expression);
    // Both directions are tried, since a bound may block just one: with x at 10 under a required x
    // <= 10, the push to 11 moves nothing, but the push to 9 moves x by 1, past the tolerance of
    // 0.5.
    for (double delta : {1.0, -1.0}) {
        const Constraint push = (expression == Expression(before + delta)) | pushStrength;
        solver.addConstraint(push);
        const double after = valueIn(solver, expression);
        // Removed before the result is judged, so an early return leaves no push behind.
        solver.removeConstraint(push);
        if (std::abs(after - before) > tolerance)
            return true;
    }
    return false;
}
