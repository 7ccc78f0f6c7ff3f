/*
 * Runs small constraint systems through the solver and checks the variable values, the result
 * codes and the size counters it reports. The first tests work by hand-computed answers, covering
 * strict priority order, required bounds, refusals, removal, edit variables and repeatable
 * results. The last test draws random systems and compares the solver, step by step, with the
 * exact simplex in ReferenceOptimum.h. Throughout, constraints and suggestions go into a solver
 * first and updateVariables() runs before values are read, because the checks look at the
 * variables themselves and not at the solver's inner state.
 */
#include "platform/layout/Solver.h"

#include "ReferenceOptimum.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <map>
#include <numeric>
#include <random>
#include <stdexcept>

namespace {

// Turns the priorities the tests are written in into strengths, the values that constraints carry
// and that the random test groups violations by. Strength::required is passed as it stands and
// does not go through here.
double strength(double priority) {
    return Strength::fromPriority(priority);
}

// The required constraints fix right at 10 + 100 = 110. The optional wish for 50 is still accepted
// with ok, since an optional constraint may stay violated, and it must not move right at all.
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

// The weaker wish goes in first, so the solver has a solution at 40 that the later, stronger wish
// must displace. An answer between the two, such as a weighted average, fails as well.
TEST(SolverTest, LowerPriorityYieldsToHigher) {
    Solver solver;
    Variable width("width");
    solver.addConstraint((Expression(width) == Expression(40)) | strength(250));
    solver.addConstraint((Expression(width) == Expression(80)) | strength(750));
    solver.updateVariables();
    EXPECT_NEAR(width.value(), 80, 1e-9);
}

// Systems where any weighting of priorities gives the wrong answer: a stronger constraint is never
// broken, by any amount, to satisfy weaker ones, however many, however far off or however scaled.
TEST(SolverTest, PrioritiesAreStrictlyOrdered) {
    // Each case fills an empty solver through build and then checks one variable. Both variables,
    // a and b, exist in each case even where build names just the first.
    struct Case {
        const char* name;
        std::function<void(Solver&, const std::vector<Variable>&)> build;
        size_t checked; // index of the variable checked
        double expected;
    };
    const Case cases[] = {
        {"a.width = 100 @251 wins over b.width = 2 * a.width @250 with b.width = 0 required",
         [](Solver& solver, const std::vector<Variable>& v) {
             // With b held at 0, the weaker constraint wants a = 0. Weighing violations by
             // priority would give it that: a = 100 costs 250 * 200 = 50000, while a = 0 costs 251
             // * 100 = 25100. Strict order keeps a at 100.
             solver.addConstraint((Expression(v[0]) == Expression(100)) | strength(251));
             solver.addConstraint((Expression(v[1]) == Expression(v[0]) * 2) | strength(250));
             solver.addConstraint(Expression(v[1]) == Expression(0));
         },
         0, 100},
        {"one constraint @500 wins over ten @499",
         [](Solver& solver, const std::vector<Variable>& v) {
             // At a = 0 the ten weaker wishes are each off by 10, a sum of 100, against a
             // violation of 10 for the stronger one at a = 10. Numbers must not outvote strength.
             solver.addConstraint((Expression(v[0]) == Expression(0)) | strength(500));
             for (int i = 0; i < 10; ++i)
                 solver.addConstraint((Expression(v[0]) == Expression(10)) | strength(499));
         },
         0, 0},
        {"a scaled-up weaker constraint gains nothing from its scale",
         [](Solver& solver, const std::vector<Variable>& v) {
             // The weaker constraint means a = 1, but its violation grows a hundredfold: at a = 2
             // it is off by 100, while a = 1 would cost the stronger one just 1. It is added
             // first, so the stronger one has to override it.
             solver.addConstraint((Expression(v[0]) * 100 == Expression(100)) | strength(300));
             solver.addConstraint((Expression(v[0]) == Expression(2)) | strength(301));
         },
         0, 2},
        {"a minimum width @750 holds against a far-off wish @749",
         [](Solver& solver, const std::vector<Variable>& v) {
             // Since b is at least 40, the sum wish alone would pull a down to 60. The stronger
             // minimum holds a at 110, and the wish then settles for a sum of 150, the closest it
             // can get, which also keeps a from going above 110.
             solver.addConstraint((Expression(v[0]) >= Expression(110)) | strength(750));
             solver.addConstraint((Expression(v[0]) + Expression(v[1]) == Expression(100)) | strength(749));
             solver.addConstraint(Expression(v[1]) >= Expression(40));
         },
         0, 110},
        {"an edit @500 wins over a weaker pull with a large coefficient",
         [](Solver& solver, const std::vector<Variable>& v) {
             // The suggestion comes after the competing constraint, so this also covers re-solving
             // on suggestValue. At a = 30 the weaker pull is violated by 1500, yet it must not
             // shift the edited value.
             solver.addEditVariable(v[0], strength(500));
             solver.addConstraint((Expression(v[0]) * 50 == Expression(0)) | strength(499));
             solver.suggestValue(v[0], 30);
         },
         0, 30},
        {"the weakest level still decides between equals of the stronger ones",
         [](Solver& solver, const std::vector<Variable>& v) {
             // Any a from 0 to 10 satisfies the required sum and both bounds at 900, so the
             // stronger levels leave a choice open. The wish at priority 1 settles it at a = 7, b
             // = 3.
             solver.addConstraint(Expression(v[0]) + Expression(v[1]) == Expression(10));
             solver.addConstraint((Expression(v[0]) >= Expression(0)) | strength(900));
             solver.addConstraint((Expression(v[1]) >= Expression(0)) | strength(900));
             solver.addConstraint((Expression(v[0]) == Expression(7)) | strength(1));
         },
         0, 7},
    };
    for (const auto& c : cases) {
        Solver solver;
        std::vector<Variable> variables{Variable("a"), Variable("b")};
        c.build(solver, variables);
        solver.updateVariables();
        EXPECT_NEAR(variables[c.checked].value(), c.expected, 1e-9) << c.name;
    }
}

// For both directions of a required bound, one wish breaks it and one respects it. A wish beyond
// the bound must end exactly on it, and a wish on the allowed side must be met in full, so the
// bound may not act as an equality.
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
        // The constraint is built from an expression compared with zero: x - 30 with
        // greaterOrEqual means x >= 30.
        EXPECT_EQ(solver.addConstraint(Constraint(Expression(x) - c.bound, c.op)), Solver::Result::ok);
        solver.addConstraint((Expression(x) == Expression(c.wish)) | strength(500));
        solver.updateVariables();
        EXPECT_NEAR(x.value(), c.expected, 1e-9) << "bound " << c.bound << " wish " << c.wish;
    }
}

// With x = 10 and y >= 15 in place, y <= 12 and x = 11 are both impossible. The wish y = 20 added
// afterwards shows that the refused bound left nothing behind: a leftover y <= 12 would stop y
// from reaching 20.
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

// The same constraint object is used throughout. A second add must not store it twice, which shows
// in the first removal being enough: the next one answers unknown.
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

// The required bound first cuts the strong wish for 50 down to 30. Dropping the bound lets x reach
// 50, and dropping the strong wish brings back 5. The weak wish stays in the solver from start to
// end, so it must survive while overruled. The two constraints to be removed are kept in variables
// because removeConstraint needs them again.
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
    // With left = 0 and right = width this makes mid half of width, so the required mid >= 20
    // below puts a floor of 40 under width.
    solver.addConstraint(Expression(mid) * 2 == left + right);
    solver.addConstraint(Expression(mid) >= Expression(20));
    ASSERT_EQ(solver.addEditVariable(width, strength(999)), Solver::Result::ok);
    EXPECT_EQ(solver.addEditVariable(width, strength(999)), Solver::Result::duplicate);
    // An edit has to be able to give way, so a required strength is turned down. The refusal must
    // not register left either: suggesting a value for it further down answers unknown.
    EXPECT_EQ(solver.addEditVariable(left, Strength::required), Solver::Result::badStrength);
    // The values go up, then below the floor, then above it again, so the solver has to enter the
    // bound and leave it. A suggestion of 10 is accepted with ok but gives width 40 and mid 20.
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

// A repeating path of additions and removals (new variables and strengths included) keeps the
// solver at one size: removed constraints give back their symbols, columns, objective rows and the
// variables only they named.
TEST(SolverTest, AddingAndRemovingForeverKeepsTheSolverOneSize) {
    Solver solver;
    Variable a("a"), b("b");
    solver.addConstraint(Expression(a) >= Expression(0));
    solver.addConstraint((Expression(b) == a + 10) | strength(500));
    solver.addEditVariable(a, strength(900));
    // One round trip that must leave no trace. Each call makes a new probe variable, and the
    // remainders by 7, 5 and 11 vary the offset, the strength and the edited value; together they
    // repeat after 385 cycles. The removal order differs from the order of adding, so probe's
    // defining equality goes while bound still names it.
    auto cycle = [&](int i) {
        Variable probe("probe");
        const Constraint required = Expression(probe) == a + double(i % 7);
        const Constraint optional = (Expression(b) == Expression(probe) * 2) | strength(100 + i % 5);
        const Constraint bound = (Expression(probe) <= Expression(b)) | strength(200);
        ASSERT_EQ(solver.addConstraint(required), Solver::Result::ok);
        ASSERT_EQ(solver.addConstraint(optional), Solver::Result::ok);
        ASSERT_EQ(solver.addConstraint(bound), Solver::Result::ok);
        solver.suggestValue(a, i % 11);
        solver.updateVariables();
        // Compares probe with a's solved value, so it tests the required equality itself and not
        // whether the edit reached its suggestion.
        ASSERT_NEAR(probe.value(), a.value() + i % 7, 1e-9);
        ASSERT_EQ(solver.removeConstraint(optional), Solver::Result::ok);
        ASSERT_EQ(solver.removeConstraint(required), Solver::Result::ok);
        ASSERT_EQ(solver.removeConstraint(bound), Solver::Result::ok);
    };
    // Highest count seen after a cycle while warming up. The 1000 cycles run through the whole
    // 385-cycle pattern more than twice, so the later cycles bring no new combination.
    size_t columnEntries = 0;
    for (int i = 0; i < 1000; ++i) {
        cycle(i);
        columnEntries = std::max(columnEntries, solver.statistics().columnEntries);
    }
    const Solver::Statistics settled = solver.statistics();
    // What remains is the bound on a, the wish for b and the edit, which counts as a constraint
    // too. They name a and b and use two optional strengths, 500 and 900.
    EXPECT_EQ(settled.constraints, 3u);
    EXPECT_EQ(settled.variables, 2u);
    EXPECT_EQ(settled.levels, 2u);
    // Column entries are held to the warm-up peak in each cycle, since they may vary within it.
    // The other sizes are compared for equality once, after the last cycle.
    for (int i = 1000; i < 20000; ++i) {
        cycle(i);
        ASSERT_LE(solver.statistics().columnEntries, columnEntries) << "cycle " << i;
    }
    const Solver::Statistics after = solver.statistics();
    EXPECT_EQ(after.rows, settled.rows);
    EXPECT_EQ(after.cells, settled.cells);
    EXPECT_EQ(after.symbols, settled.symbols);
    EXPECT_EQ(after.symbolIds, settled.symbolIds);
    EXPECT_EQ(after.variables, settled.variables);
    EXPECT_EQ(after.levels, settled.levels);
}

TEST(SolverTest, SameCallsGiveTheSameSolution) {
    // An underdetermined system: the solution must not depend on anything but the call order.
    auto solve = [] {
        // Solver and variables are new on each call, so nothing carries over from the first run to
        // the second. The chain leaves much freedom, as x0 may be anything up to 81, and the
        // results are compared exactly, without a tolerance.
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
// edit variable taking random values. After every step the solver's solution is checked against an
// exact reference LP over the same constraints: each required constraint the solver holds is met,
// each one it refuses really contradicts the required ones it holds, and the summed violation of
// every strength is the lexicographic optimum. Removing everything leaves an empty tableau.
TEST(SolverTest, RandomSystemsMatchAnExactReference) {
    std::mt19937 random(20261219);
    int refusals = 0;
    int optionalBroken = 0;
    for (int round = 0; round < 120; ++round) {
        Solver solver;
        std::vector<Variable> xs;
        for (int i = 0; i < 4; ++i)
            xs.emplace_back("x" + std::to_string(i));
        // Mirrors the constraints the solver has accepted and not yet removed. The edit is not in
        // it: editValue and editStrength describe it, and withEdit adds it when the reference
        // needs it. Until the first suggestion the edit counts as a wish for 0.
        std::vector<Constraint> held;
        const double editStrength = strength(900);
        double editValue = 0;
        ASSERT_EQ(solver.addEditVariable(xs[0], editStrength), Solver::Result::ok);
        // Draws c * x op y + d with c from 1 to 3 and d from -20 to 20. Coefficients and constants
        // stay whole numbers because the reference throws on fractions. Both sides may pick the
        // same variable, so x = x + 5 can occur, which contradicts itself when required.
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
            // About half the constraints are required; the rest get priorities from 100 to 900. At
            // 900 they share the edit's level, so their violations are summed with the edit's and
            // traded against it.
            const double weight =
                kind(random) < 5 ? Strength::required : strength(100.0 * (1 + kind(random) % 9));
            if (!held.empty() && kind(random) == 0) {
                // A multiple of a held constraint, shifted by 0 or 1: redundant or contradicting.
                std::uniform_int_distribution<size_t> which(0, held.size() - 1);
                const Constraint& base = held[which(random)];
                // Given x - 10 = 0, a shift of 1 yields 2x - 19 = 0, or x = 9.5, which clashes
                // with it. The weight is drawn anew, so the copy may be required where its base is
                // optional, and the other way round.
                return Constraint(base.expression() * 2 + double(kind(random) % 2), base.op(), weight);
            }
            return Constraint(left, op, right, weight);
        };
        // Gives the reference the same problem the solver has, with the edit written as an
        // ordinary equality at its strength. The list is taken by value, so held itself stays
        // without it.
        auto withEdit = [&](std::vector<Constraint> constraints) {
            constraints.push_back((Expression(xs[0]) == Expression(editValue)) | editStrength);
            return constraints;
        };
        for (int step = 0; step < 30; ++step) {
            SCOPED_TRACE("round " + std::to_string(round) + " step " + std::to_string(step));
            std::uniform_int_distribution<int> action(0, 4);
            // 4 moves the edit, 0 removes a held constraint, and the rest add one. With nothing
            // held, 0 adds as well.
            const int chosen = action(random);
            if (chosen == 4) {
                std::uniform_int_distribution<int> value(-50, 50);
                editValue = value(random);
                ASSERT_EQ(solver.suggestValue(xs[0], editValue), Solver::Result::ok);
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
                    // Optional constraints can be violated, so a refusal is acceptable just for a
                    // required one.
                    ASSERT_TRUE(constraint.isRequired());
                    std::vector<Constraint> with = held;
                    with.push_back(constraint);
                    // The edit can be left out here: the reference answers nothing exactly when
                    // the required constraints contradict each other, and the edit is optional.
                    EXPECT_FALSE(reference::lexicographicOptimum(xs, with).has_value())
                        << "refused a required constraint that the held ones allow";
                    ++refusals;
                }
            }
            solver.updateVariables();
            for (const auto& c : held) {
                if (c.isRequired()) {
                    ASSERT_TRUE(c.isSatisfied());
                }
            }
            const auto optimum = reference::lexicographicOptimum(xs, withEdit(held));
            ASSERT_TRUE(optimum.has_value()) << "the held required constraints contradict each other";
            // Sums per strength are compared, not variable values: several solutions can be
            // equally good, but the least total violation of each level is a single number.
            std::map<double, double> violations;
            for (const auto& c : withEdit(held)) {
                if (c.isRequired())
                    continue;
                const double value = c.expression().value();
                // The expression is measured against zero, and an inequality counts just on its
                // wrong side. For x - 30 >= 0 at x = 10 the value is -20 and the violation 20; at
                // x = 50 it is 0.
                const double violation = c.op() == RelationalOperator::equal         ? std::abs(value)
                                         : c.op() == RelationalOperator::lessOrEqual ? std::max(0.0, value)
                                                                                     : std::max(0.0, -value);
                violations[c.strength()] += violation;
            }
            for (const auto& [level, best] : *optimum) {
                EXPECT_NEAR(violations[level], best.toDouble(), 1e-6) << "strength " << level;
                // Counts strength levels per step at which even the best solution must violate
                // something, so one constraint can be counted again in later steps.
                if (best.sign() > 0)
                    ++optionalBroken;
            }
        }
        for (const auto& c : held)
            ASSERT_EQ(solver.removeConstraint(c), Solver::Result::ok);
        // The edit takes part in the tableau too, so it has to go before the counts can reach
        // zero.
        ASSERT_EQ(solver.removeEditVariable(xs[0]), Solver::Result::ok);
        EXPECT_EQ(solver.constraintCount(), 0u);
        EXPECT_EQ(solver.rowCount(), 0u) << solver.dump();
    }
    // The systems are not trivial: refusals happen and optional constraints have to give way.
    EXPECT_GT(refusals, 20);
    EXPECT_GT(optionalBroken, 200);
}

} // namespace
