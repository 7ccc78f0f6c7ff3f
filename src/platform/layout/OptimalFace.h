#pragma once

#include "platform/layout/Expression.h"

#include <cstdint>
#include <vector>

class Solver;

// The solutions a solved system leaves open: those that keep its required constraints and hold
// every level of its objective stronger than a given strength at its optimum. Read once from the
// solver's tableau, it tells for a linear expression whether the expression is fixed on them or can
// move away from its current value, in time proportional to the tableau rows of the expression's
// variables. So the frames of a whole window are checked in about one pass over its tableau, where
// a solve per frame would pivot through the tableau again and again.
//
// In the tableau each basic symbol is a combination of the non-basic ones, which stand at 0. A
// non-basic symbol whose first non-zero cost (strongest level first) is positive is held at 0:
// moving it would worsen that level. So are dummies (required equalities). The others are open:
// zero-cost slacks and errors (which may only grow) and unrestricted ones (variables outside the
// basis, which may go either way); moving them keeps every level at its optimum, as far as the
// restricted basic rows stay non-negative. A restricted row at 0 whose open symbols can only lower
// it holds those symbols at 0 as well, and what that holds is followed through the rows.
//
// An expression is fixed when it names no open symbol; it moves beyond a distance when one of its
// open symbols alone can carry it that far. Anything else is left undecided, for an exact solve: an
// open symbol that a row at 0 stops at once (only a combination of symbols might move it), a move
// shorter than the distance, or a symbol whose cost shows the solver short of its optimum.
//
// The solver must stay as it is while the face is in use (Solver::revision tells).
class OptimalFace {
public:
    enum class Movement {
        fixed,     // the same value in every solution left open
        beyond,    // moves further than the distance asked, one way at least
        undecided, // moves less far, or not at all: only a solve can tell
    };

    // The levels stronger than `strength` are held.
    OptimalFace(const Solver& solver, double strength);

    Movement movement(const Expression& expression, double distance) const;

private:
    enum class State : uint8_t {
        held,      // stays at 0
        open,      // may grow from 0
        free,      // may go either way
        unsettled, // a cost the optimum would not leave: only a solve can tell
    };

    void holdByCost(double strength);
    void holdByRowsAtZero();
    void measureSteps();
    void markRowsTouchingOpenSymbols();

    const Solver& solver_;
    // By symbol id; meaningful for the non-basic symbols.
    std::vector<State> states_;
    // By symbol id: how far an open symbol can grow (up_), or a free one fall (down_), alone,
    // before a restricted row would turn negative.
    std::vector<double> up_;
    std::vector<double> down_;
    // By basic symbol id: the basic row names an open or free symbol.
    std::vector<bool> touchesOpen_;
    // Scratch for movement(): the expression's coefficients by symbol id, and which are set.
    mutable std::vector<double> coefficients_;
    mutable std::vector<uint64_t> touched_;
};
