#include "platform/layout/Solver.h"

#include <gtest/gtest.h>

#include <random>

namespace {

double strength(double priority) {
    return Strength::fromPriority(priority);
}

TEST(SolverTest, SolvesEqualitiesAndKeepsRequiredOverOptional) {
    Solver solver;
    Variable left("left"), width("width"), right("right");
    EXPECT_EQ(solver.addConstraint(Expression(left) == Expression(10)), Solver::Result::ok);
    EXPECT_EQ(solver.addConstraint(Expression(width) == Expression(100)), Solver::Result::ok);
    EXPECT_EQ(solver.addConstraint(Expression(right) == left + width), Solver::Result::ok);
    EXPECT_EQ(solver.addConstraint((Expression(right) == Expression(50)) | strength(750)),
              Solver::Result::ok);
    solver.updateVariables();
    EXPECT_DOUBLE_EQ(left.value(), 10);
    EXPECT_DOUBLE_EQ(width.value(), 100);
    EXPECT_DOUBLE_EQ(right.value(), 110);
}

TEST(SolverTest, LowerPriorityYieldsToHigher) {
    Solver solver;
    Variable width("width");
    solver.addConstraint((Expression(width) == Expression(40)) | strength(250));
    solver.addConstraint((Expression(width) == Expression(80)) | strength(750));
    solver.updateVariables();
    EXPECT_NEAR(width.value(), 80, 1e-9);
}

TEST(SolverTest, InequalitiesBoundOptionalWishes) {
    struct Case {
        RelationalOperator op;
        double bound;
        double wish;
        double expected;
    };
    const Case cases[] = {
        {RelationalOperator::greaterOrEqual, 30, 10, 30},
        {RelationalOperator::greaterOrEqual, 30, 50, 50},
        {RelationalOperator::lessOrEqual, 30, 50, 30},
        {RelationalOperator::lessOrEqual, 30, 10, 10},
    };
    for (const auto& c : cases) {
        Solver solver;
        Variable x("x");
        EXPECT_EQ(solver.addConstraint(Constraint(Expression(x) - c.bound, c.op)), Solver::Result::ok);
        solver.addConstraint((Expression(x) == Expression(c.wish)) | strength(500));
        solver.updateVariables();
        EXPECT_NEAR(x.value(), c.expected, 1e-9) << "bound " << c.bound << " wish " << c.wish;
    }
}

TEST(SolverTest, RejectsContradictingRequiredConstraintAndKeepsTheRest) {
    Solver solver;
    Variable x("x"), y("y");
    ASSERT_EQ(solver.addConstraint(Expression(x) == Expression(10)), Solver::Result::ok);
    ASSERT_EQ(solver.addConstraint(Expression(y) >= x + 5), Solver::Result::ok);
    EXPECT_EQ(solver.addConstraint(Expression(y) <= Expression(12)), Solver::Result::unsatisfiable);
    EXPECT_EQ(solver.addConstraint(Expression(x) == Expression(11)), Solver::Result::unsatisfiable);
    solver.addConstraint((Expression(y) == Expression(20)) | strength(250));
    solver.updateVariables();
    EXPECT_NEAR(x.value(), 10, 1e-9);
    EXPECT_NEAR(y.value(), 20, 1e-9);
    // A redundant required constraint is accepted.
    EXPECT_EQ(solver.addConstraint(Expression(x) * 2 == Expression(20)), Solver::Result::ok);
}

TEST(SolverTest, DuplicateAndUnknownConstraints) {
    Solver solver;
    Variable x("x");
    Constraint c = Expression(x) == Expression(3);
    EXPECT_EQ(solver.addConstraint(c), Solver::Result::ok);
    EXPECT_EQ(solver.addConstraint(c), Solver::Result::duplicate);
    EXPECT_TRUE(solver.hasConstraint(c));
    EXPECT_EQ(solver.removeConstraint(c), Solver::Result::ok);
    EXPECT_EQ(solver.removeConstraint(c), Solver::Result::unknown);
    EXPECT_FALSE(solver.hasConstraint(c));
}

TEST(SolverTest, RemovingAConstraintRestoresTheWeakerSolution) {
    Solver solver;
    Variable x("x");
    solver.addConstraint((Expression(x) == Expression(5)) | strength(100));
    Constraint strong = (Expression(x) == Expression(50)) | strength(900);
    solver.addConstraint(strong);
    Constraint bound = Expression(x) <= Expression(30);
    solver.addConstraint(bound);
    solver.updateVariables();
    EXPECT_NEAR(x.value(), 30, 1e-9);
    solver.removeConstraint(bound);
    solver.updateVariables();
    EXPECT_NEAR(x.value(), 50, 1e-9);
    solver.removeConstraint(strong);
    solver.updateVariables();
    EXPECT_NEAR(x.value(), 5, 1e-9);
}

TEST(SolverTest, EditVariablesReSolveIncrementally) {
    Solver solver;
    Variable width("width"), left("left"), right("right"), mid("mid");
    solver.addConstraint(Expression(left) == Expression(0));
    solver.addConstraint(Expression(right) == Expression(width));
    solver.addConstraint(Expression(mid) * 2 == left + right);
    solver.addConstraint(Expression(mid) >= Expression(20));
    ASSERT_EQ(solver.addEditVariable(width, strength(999)), Solver::Result::ok);
    EXPECT_EQ(solver.addEditVariable(width, strength(999)), Solver::Result::duplicate);
    EXPECT_EQ(solver.addEditVariable(left, Strength::required), Solver::Result::badStrength);
    for (double value : {100.0, 300.0, 10.0, 64.0}) {
        ASSERT_EQ(solver.suggestValue(width, value), Solver::Result::ok);
        solver.updateVariables();
        const double expectedWidth = std::max(value, 40.0);
        EXPECT_NEAR(width.value(), expectedWidth, 1e-9) << value;
        EXPECT_NEAR(mid.value(), expectedWidth / 2, 1e-9) << value;
    }
    EXPECT_EQ(solver.suggestValue(left, 1), Solver::Result::unknown);
    EXPECT_EQ(solver.removeEditVariable(width), Solver::Result::ok);
    EXPECT_FALSE(solver.hasEditVariable(width));
}

TEST(SolverTest, SameCallsGiveTheSameSolution) {
    // An underdetermined system: the solution must not depend on anything but the call order.
    auto solve = [] {
        Solver solver;
        std::vector<Variable> xs;
        for (int i = 0; i < 20; ++i)
            xs.emplace_back("x" + std::to_string(i));
        for (int i = 1; i < 20; ++i)
            solver.addConstraint(Expression(xs[i]) >= xs[i - 1] + 1);
        solver.addConstraint(Expression(xs[19]) <= Expression(100));
        solver.updateVariables();
        std::vector<double> values;
        for (auto& x : xs)
            values.push_back(x.value());
        return values;
    };
    EXPECT_EQ(solve(), solve());
}

} // namespace

namespace {

// Random systems of required and optional constraints, added and removed in random order, with an
// edit variable taking random values: after every step each required constraint the solver holds is
// met, a refused one really contradicts
// the others (it is refused again by a fresh solver given the same constraints), and removing
// everything leaves an empty tableau.
TEST(SolverTest, RandomEditsKeepEveryRequiredConstraint) {
    std::mt19937 random(20261219);
    for (int round = 0; round < 200; ++round) {
        Solver solver;
        std::vector<Variable> xs;
        for (int i = 0; i < 6; ++i)
            xs.emplace_back("x" + std::to_string(i));
        std::vector<Constraint> held;
        ASSERT_EQ(solver.addEditVariable(xs[0], strength(900)), Solver::Result::ok);
        auto randomConstraint = [&] {
            std::uniform_int_distribution<int> pick(0, int(xs.size()) - 1);
            std::uniform_int_distribution<int> small(-20, 20);
            std::uniform_int_distribution<int> kind(0, 9);
            Expression left = Expression(xs[size_t(pick(random))]) * double(1 + kind(random) % 3);
            Expression right = Expression(xs[size_t(pick(random))]) + double(small(random));
            const int k = kind(random);
            const RelationalOperator op = k < 4   ? RelationalOperator::equal
                                          : k < 7 ? RelationalOperator::lessOrEqual
                                                  : RelationalOperator::greaterOrEqual;
            const double weight =
                kind(random) < 6 ? Strength::required : strength(100.0 * (1 + kind(random)));
            return Constraint(left, op, right, weight);
        };
        for (int step = 0; step < 60; ++step) {
            std::uniform_int_distribution<int> action(0, 4);
            const int chosen = action(random);
            if (chosen == 4) {
                std::uniform_int_distribution<int> value(-50, 50);
                ASSERT_EQ(solver.suggestValue(xs[0], value(random)), Solver::Result::ok);
            } else if (!held.empty() && chosen == 0) {
                std::uniform_int_distribution<size_t> which(0, held.size() - 1);
                const size_t index = which(random);
                ASSERT_EQ(solver.removeConstraint(held[index]), Solver::Result::ok);
                held.erase(held.begin() + long(index));
            } else {
                Constraint constraint = randomConstraint();
                const Solver::Result result = solver.addConstraint(constraint);
                if (result == Solver::Result::ok) {
                    held.push_back(constraint);
                } else {
                    ASSERT_EQ(result, Solver::Result::unsatisfiable);
                    ASSERT_TRUE(constraint.isRequired());
                    Solver fresh;
                    for (const auto& c : held)
                        fresh.addConstraint(c);
                    EXPECT_EQ(fresh.addConstraint(constraint), Solver::Result::unsatisfiable)
                        << "round " << round << " step " << step;
                }
            }
            solver.updateVariables();
            for (const auto& c : held) {
                if (c.isRequired()) {
                    ASSERT_TRUE(c.isSatisfied()) << "round " << round << " step " << step;
                }
            }
        }
        for (const auto& c : held)
            ASSERT_EQ(solver.removeConstraint(c), Solver::Result::ok);
        ASSERT_EQ(solver.removeEditVariable(xs[0]), Solver::Result::ok);
        EXPECT_EQ(solver.constraintCount(), 0u);
        EXPECT_EQ(solver.rowCount(), 0u) << solver.dump();
    }
}

} // namespace
