#include "platform/layout/OptimalFace.h"

#include "platform/layout/Solver.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// The solver's own tolerance: cells and costs smaller than this are zero.
constexpr double epsilon = 1.0e-8;
// A movement must pass the distance by this much to be told without a solve, which sees the same
// movement through its own rounding.
constexpr double margin = 1.0e-6;
constexpr double unlimited = std::numeric_limits<double>::infinity();

} // namespace

OptimalFace::OptimalFace(const Solver& solver, double strength)
    : solver_(solver)
    , states_(solver.rowIndex_.size(), State::held)
    , up_(solver.rowIndex_.size(), unlimited)
    , down_(solver.rowIndex_.size(), unlimited)
    , touchesOpen_(solver.rowIndex_.size(), false)
    , coefficients_(solver.rowIndex_.size(), 0.0) {
    // The non-basic symbols: variables outside the basis are free; the slacks and errors of the
    // constraints are open until a cost or a row holds them; dummies are held. Read by id, in one
    // pass over the solver's tables.
    for (size_t id = 1; id < states_.size(); ++id) {
        if (solver.rowIndex_[id] >= 0)
            continue;
        const Symbol::Type type = solver.types_[id];
        if (type == Symbol::Type::external)
            states_[id] = State::free;
        else if (type == Symbol::Type::slack || type == Symbol::Type::error)
            states_[id] = State::open;
    }
    holdByCost(strength);
    holdByRowsAtZero();
    measureSteps();
    markRowsTouchingOpenSymbols();
}

void OptimalFace::holdByCost(double strength) {
    // The objective rows name non-basic symbols only. A symbol's first non-zero cost decides: a
    // positive one holds a slack or an error. A negative one, or any on a free symbol, would mean
    // the solver stopped short of the optimum: such a symbol is left to a solve.
    std::vector<bool> decided(states_.size(), false);
    for (const auto& level : solver_.levels_) {
        if (level.strength <= strength)
            break;
        for (const auto& [symbol, cost] : level.row.cells()) {
            State& state = states_[symbol.id()];
            if (decided[symbol.id()] || state == State::held || std::abs(cost) <= epsilon)
                continue;
            decided[symbol.id()] = true;
            state = cost > 0.0 && state == State::open ? State::held : State::unsettled;
        }
    }
}

void OptimalFace::holdByRowsAtZero() {
    // A restricted row at 0 stays at 0 or above. When each of its symbols that is not held can only
    // lower it (open, with a negative coefficient), they all stay at 0. Holding a symbol can leave
    // another row at 0 with nothing to raise it: the rows are followed until nothing changes.
    struct Entry {
        size_t row;
        double coefficient;
    };
    std::vector<const Row*> rowsAtZero;
    for (const auto& [basic, row] : solver_.rows_) {
        if (basic.isRestricted() && !basic.isDummy() && row.constant() <= epsilon)
            rowsAtZero.push_back(&row);
    }
    if (rowsAtZero.empty())
        return;

    // For each row at 0, how many of its symbols can raise it; for each open symbol, the rows at 0
    // it stands in: the entries of symbol id s are entries[first[s] .. first[s + 1]).
    std::vector<size_t> raisers(rowsAtZero.size(), 0);
    std::vector<uint32_t> first(states_.size() + 1, 0);
    std::vector<size_t> pending;
    for (size_t index = 0; index < rowsAtZero.size(); ++index) {
        for (const auto& [symbol, coefficient] : rowsAtZero[index]->cells()) {
            const State state = states_[symbol.id()];
            if (state == State::held)
                continue;
            if (state != State::open || coefficient > 0.0)
                ++raisers[index];
            if (state == State::open)
                ++first[symbol.id() + 1];
        }
        if (raisers[index] == 0)
            pending.push_back(index);
    }
    for (size_t id = 1; id < first.size(); ++id)
        first[id] += first[id - 1];
    std::vector<Entry> entries(first.back());
    std::vector<uint32_t> filled(first.begin(), first.end() - 1);
    for (size_t index = 0; index < rowsAtZero.size(); ++index) {
        for (const auto& [symbol, coefficient] : rowsAtZero[index]->cells()) {
            if (states_[symbol.id()] == State::open)
                entries[filled[symbol.id()]++] = Entry{index, coefficient};
        }
    }
    while (!pending.empty()) {
        const size_t index = pending.back();
        pending.pop_back();
        for (const auto& [symbol, coefficient] : rowsAtZero[index]->cells()) {
            if (states_[symbol.id()] != State::open || coefficient > 0.0)
                continue;
            states_[symbol.id()] = State::held;
            for (uint32_t at = first[symbol.id()]; at < first[symbol.id() + 1]; ++at) {
                const Entry& entry = entries[at];
                if (entry.coefficient > 0.0 && --raisers[entry.row] == 0)
                    pending.push_back(entry.row);
            }
        }
    }
}

void OptimalFace::measureSteps() {
    // A restricted basic row b = c + a·s limits s: growing it with a < 0 reaches 0 after c / −a;
    // a free symbol falling with a > 0 after c / a.
    for (const auto& [basic, row] : solver_.rows_) {
        if (!basic.isRestricted() || basic.isDummy())
            continue;
        const double constant = std::max(0.0, row.constant());
        for (const auto& [symbol, coefficient] : row.cells()) {
            const State state = states_[symbol.id()];
            if (state == State::held)
                continue;
            if (coefficient < 0.0)
                up_[symbol.id()] = std::min(up_[symbol.id()], constant / -coefficient);
            else if (state == State::free)
                down_[symbol.id()] = std::min(down_[symbol.id()], constant / coefficient);
        }
    }
}

void OptimalFace::markRowsTouchingOpenSymbols() {
    // Through the solver's column index (which may also name rows that lost the symbol), so that
    // rows of held symbols only, however long, are never read.
    for (size_t id = 0; id < states_.size(); ++id) {
        if (states_[id] == State::held)
            continue;
        const Symbol symbol(id, Symbol::Type::slack); // rows and columns go by id alone
        for (const uint64_t basic : solver_.columns_[id]) {
            const int32_t index = solver_.rowIndex_[basic];
            if (index >= 0 && solver_.rows_[size_t(index)].row.contains(symbol))
                touchesOpen_[basic] = true;
        }
    }
}

OptimalFace::Movement OptimalFace::movement(const Expression& expression, double distance) const {
    // The expression in the non-basic symbols; variables the solver does not know are unbounded.
    touched_.clear();
    auto add = [&](const Symbol& symbol, double coefficient) {
        // A cell that cancels to 0 and comes back is listed twice; the second visit finds it 0.
        double& cell = coefficients_[symbol.id()];
        if (cell == 0.0)
            touched_.push_back(symbol.id());
        cell += coefficient;
    };
    std::vector<Term> unknown;
    for (const auto& term : expression.terms()) {
        if (std::abs(term.coefficient) < epsilon)
            continue;
        auto index = solver_.variableIndex_.find(term.variable.id());
        if (index == solver_.variableIndex_.end()) {
            unknown.push_back(term);
            continue;
        }
        const Symbol symbol = solver_.variables_[index->second].symbol;
        if (const Row* row = solver_.findRow(symbol)) {
            if (!touchesOpen_[symbol.id()])
                continue;
            for (const auto& [cellSymbol, coefficient] : row->cells()) {
                if (states_[cellSymbol.id()] != State::held)
                    add(cellSymbol, term.coefficient * coefficient);
            }
        } else if (states_[symbol.id()] != State::held) {
            add(symbol, term.coefficient);
        }
    }

    bool beyond = false;
    bool undecided = false;
    for (const uint64_t id : touched_) {
        const double coefficient = std::abs(coefficients_[id]);
        coefficients_[id] = 0.0;
        if (coefficient < epsilon || beyond)
            continue;
        if (states_[id] == State::unsettled) {
            undecided = true;
            continue;
        }
        const double step = states_[id] == State::free ? std::max(up_[id], down_[id]) : up_[id];
        if (step * coefficient > distance + margin)
            beyond = true;
        else
            undecided = true;
    }
    if (beyond)
        return Movement::beyond;

    // Terms of one unknown variable may cancel; what is left of one moves freely.
    std::sort(unknown.begin(), unknown.end(),
              [](const Term& a, const Term& b) { return a.variable.id() < b.variable.id(); });
    for (size_t i = 0; i < unknown.size();) {
        double sum = 0.0;
        size_t j = i;
        for (; j < unknown.size() && unknown[j].variable == unknown[i].variable; ++j)
            sum += unknown[j].coefficient;
        if (std::abs(sum) >= epsilon)
            return Movement::beyond;
        i = j;
    }
    return undecided ? Movement::undecided : Movement::fixed;
}
