#include "platform/layout/OptimalFace.h"
#include "platform/layout/AmbiguityCheck.h"
#include "platform/layout/Solver.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace {

using Movement = OptimalFace::Movement;

// The face the layout engine reads: levels above the push's strength held, moves beyond half a point.
Movement movementOf(const Solver& solver, const Expression& expression) {
    return OptimalFace(solver, 1.0e-3).movement(expression, 0.5);
}

Solver& solverWith(Solver& solver, const std::vector<Constraint>& constraints) {
    for (const auto& constraint : constraints)
        EXPECT_EQ(solver.addConstraint(constraint), Solver::Result::ok);
    return solver;
}

// Small systems, one question each: what the face tells from the tableau, and what the push (the
// exact answer) finds.
TEST(OptimalFaceTest, TellsFixedAndMovingExpressionsFromTheTableau) {
    Variable x("x");
    Variable y("y");
    Variable unknown("unknown");
    const Expression X(x);
    const Expression Y(y);
    struct Case {
        std::string name;
        std::vector<Constraint> constraints;
        Expression probe;
        Movement movement;
        bool moves;
    };
    const Case cases[] = {
        {"a required equality", {X == Expression(10.0)}, X, Movement::fixed, false},
        {"an inequality alone", {X >= Expression(10.0)}, X, Movement::beyond, true},
        {"an inequality and the weakest of wishes",
         {X >= Expression(10.0), (X == Expression(10.0)) | 1.0},
         X,
         Movement::fixed,
         false},
        {"a wish weaker than the push", {(X == Expression(10.0)) | 1.0e-4}, X, Movement::beyond, true},
        {"hugging and compression at the content size",
         {(X <= Expression(50.0)) | 250.0, (X >= Expression(50.0)) | 750.0},
         X,
         Movement::fixed,
         false},
        {"two variables tied, each free", {X == Y + 5.0}, X, Movement::beyond, true},
        {"two variables tied, their difference", {X == Y + 5.0}, X - Y, Movement::fixed, false},
        {"a variable the solver does not know",
         {X == Expression(1.0)},
         Expression(unknown),
         Movement::beyond,
         true},
        {"an unknown variable that cancels",
         {X == Expression(1.0)},
         Expression(unknown) - Expression(unknown) + X,
         Movement::fixed,
         false},
        {"a gap of a third of a point",
         {X >= Expression(0.0), X <= Expression(1.0 / 3.0)},
         X,
         Movement::undecided,
         false},
        {"a gap of two points", {X >= Expression(0.0), X <= Expression(2.0)}, X, Movement::beyond, true},
        // x ≤ y and x ≥ y: the second one's slack is a row at 0 that only the first one's slack
        // could lower, so both stay at 0.
        {"two inequalities that make an equality",
         {X <= Y, X >= Y, Y == Expression(3.0)},
         X,
         Movement::fixed,
         false},
        {"one level stronger than the one that would move it",
         {(X == Expression(10.0)) | 750.0, (X == Expression(20.0)) | 250.0},
         X,
         Movement::fixed,
         false},
        {"a tie within one level",
         {(X == Expression(10.0)) | 250.0, (X == Expression(20.0)) | 250.0},
         X,
         Movement::beyond,
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Solver solver;
        solverWith(solver, c.constraints);
        EXPECT_EQ(movementOf(solver, c.probe), c.movement);
        Solver pushed;
        solverWith(pushed, c.constraints);
        EXPECT_EQ(AmbiguityCheck::pushMoves(pushed, c.probe), c.moves);
    }
}

// Random systems shaped like windows (the window's size in edit variables, views with edges and
// sizes, content sizes with hugging and compression, relations at a few priorities, required ones
// among them, some removed and added again, the window resized): wherever the face of the solver
// with that history decides, its answer is the one a push finds in a fresh solver holding the same
// constraints, and the check that falls back to pushes answers like the pushes everywhere.
TEST(OptimalFaceTest, AgreesWithPushesOnRandomLayouts) {
    std::mt19937 random(20261220);
    auto number = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
    const double priorities[] = {1, 250, 251, 500, 749, 750, 999};
    int decided = 0;
    int undecided = 0;
    int open = 0;
    for (int round = 0; round < 400; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        struct View {
            Variable left, top, width, height;
        };
        std::vector<View> views(size_t(number(2, 5)));
        // Half the rounds use few distinct numbers and mostly inequalities, so that many of them hold
        // with nothing to spare at once (rows at 0 in the tableau).
        const bool ties = number(0, 1);
        auto constant = [&](int low, int high) {
            return double(ties ? 10 * number(0, 1) : number(low, high));
        };
        const View& root = views[0];
        std::vector<Constraint> made = {
            Expression(root.left) == Expression(0.0),
            Expression(root.top) == Expression(0.0),
        };
        auto priority = [&] { return number(0, 1) ? Strength::required : priorities[number(0, 6)]; };
        for (size_t i = 1; i < views.size(); ++i) {
            if (number(0, 2) > 0) {
                const double size = constant(0, 60);
                made.push_back((Expression(views[i].width) <= Expression(size)) |
                               (number(0, 1) ? 250.0 : 750.0));
                made.push_back((Expression(views[i].width) >= Expression(size)) | 750.0);
            }
            if (number(0, 2) > 0) {
                const double size = constant(0, 30);
                made.push_back((Expression(views[i].height) <= Expression(size)) | 750.0);
                made.push_back((Expression(views[i].height) >= Expression(size)) |
                               (number(0, 1) ? 750.0 : 1000.0));
            }
        }
        auto edge = [&](const View& view, int attribute) {
            switch (attribute) {
            case 0:
                return Expression(view.left);
            case 1:
                return Expression(view.left) + Expression(view.width);
            case 2:
                return Expression(view.width);
            case 3:
                return Expression(view.top);
            case 4:
                return Expression(view.top) + Expression(view.height);
            default:
                return Expression(view.height);
            }
        };
        const int relations = number(0, 6) * int(views.size() - 1) + number(0, 3);
        for (int i = 0; i < relations; ++i) {
            const View& a = views[size_t(1 + i % int(views.size() - 1))];
            const View& b = views[size_t(number(0, int(views.size()) - 1))];
            const int axis = 3 * number(0, 1);
            const Expression left = edge(a, axis + number(0, 2));
            const Expression right =
                number(0, 3) ? edge(b, axis + number(0, 2)) + constant(-20, 20) : Expression(constant(0, 80));
            const int kind = ties ? number(1, 3) : number(0, 3);
            const RelationalOperator op = kind < 2    ? RelationalOperator::equal
                                          : kind == 2 ? RelationalOperator::lessOrEqual
                                                      : RelationalOperator::greaterOrEqual;
            made.push_back(Constraint(left, op, right, priority()));
        }

        // The solver with a history, as a window's: the window's size in edit variables, everything
        // added, some removed, some added again, the window resized.
        Solver live;
        double size[2] = {double(number(50, 400)), double(number(50, 400))};
        const Variable* edits[2] = {&root.width, &root.height};
        for (int i = 0; i < 2; ++i) {
            ASSERT_EQ(live.addEditVariable(*edits[i], 999.9), Solver::Result::ok);
            ASSERT_EQ(live.suggestValue(*edits[i], size[i]), Solver::Result::ok);
        }
        std::vector<Constraint> held;
        for (const auto& constraint : made) {
            if (live.addConstraint(constraint) == Solver::Result::ok)
                held.push_back(constraint);
        }
        for (size_t i = 0; i < held.size();) {
            if (i >= 2 && number(0, 3) == 0) {
                ASSERT_EQ(live.removeConstraint(held[i]), Solver::Result::ok);
                if (number(0, 1) && live.addConstraint(held[i]) == Solver::Result::ok) {
                    held.push_back(held[i]);
                }
                held.erase(held.begin() + long(i));
                continue;
            }
            ++i;
        }
        for (int i = 0; i < 2; ++i) {
            if (number(0, 1)) {
                size[i] = number(50, 400);
                ASSERT_EQ(live.suggestValue(*edits[i], size[i]), Solver::Result::ok);
            }
        }
        // The same system afresh, the window's size held by constraints of the edits' strength.
        auto build = [&](Solver& solver) {
            for (int i = 0; i < 2; ++i)
                solver.addConstraint((Expression(*edits[i]) == Expression(size[i])) | 999.9);
            for (const auto& constraint : held)
                solver.addConstraint(constraint);
        };

        std::vector<Expression> probes;
        for (size_t i = 1; i < views.size(); ++i) {
            probes.push_back(Expression(views[i].width));
            probes.push_back(Expression(views[i].height));
            probes.push_back(Expression(views[i].left) - Expression(root.left));
            probes.push_back(Expression(views[i].top) - Expression(root.top));
            const View& other = views[size_t(number(0, int(views.size()) - 1))];
            probes.push_back(edge(views[i], number(0, 2)) - edge(other, number(0, 2)));
        }
        AmbiguityCheck check(live, build);
        size_t undecidedHere = 0;
        for (const auto& probe : probes) {
            Solver fresh;
            build(fresh);
            const bool moves = AmbiguityCheck::pushMoves(fresh, probe);
            open += moves;
            const Movement movement = movementOf(live, probe);
            if (movement == Movement::undecided) {
                ++undecided;
                ++undecidedHere;
            } else {
                ++decided;
                EXPECT_EQ(movement == Movement::beyond, moves) << live.dump();
            }
            EXPECT_EQ(check.isOpen(probe), moves) << live.dump();
        }
        // Only what the face leaves undecided is solved.
        EXPECT_EQ(check.exactAnswers(), undecidedHere);
    }
    // Both answers are common, and the face decides nearly all questions itself.
    EXPECT_GT(open, decided / 5);
    EXPECT_LT(open, decided * 4 / 5);
    EXPECT_LT(undecided * 20, decided) << undecided << " undecided of " << decided + undecided;
}

} // namespace
