#include "platform/layout/Solver.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <sstream>

namespace {

constexpr double epsilon = 1.0e-8;

bool nearZero(double value) {
    return std::abs(value) < epsilon;
}

} // namespace

Solver::Solver()
    : rowIndex_(1, -1)
    , columns_(1)
    , seen_(1, 0)
    , uses_(1, 0)
    , types_(1, Symbol::Type::invalid) {}
Solver::~Solver() = default;

Symbol Solver::newSymbol(Symbol::Type type) {
    if (!freeIds_.empty()) {
        const uint64_t id = freeIds_.back();
        freeIds_.pop_back();
        types_[id] = type;
        return Symbol(id, type);
    }
    rowIndex_.push_back(-1);
    columns_.emplace_back();
    seen_.push_back(0);
    uses_.push_back(0);
    types_.push_back(type);
    return Symbol(nextSymbolId_++, type);
}

void Solver::releaseSymbol(const Symbol& symbol) {
    if (!symbol.isValid())
        return;
    // A removed constraint's symbols have left the tableau; what rounding may have left of them goes.
    if (findRow(symbol))
        eraseRow(symbol);
    forEachRowHolding(symbol, [&](const Symbol&, Row& row, double) { row.remove(symbol); });
    for (auto& level : levels_)
        level.row.remove(symbol);
    std::vector<uint64_t>().swap(columns_[symbol.id()]);
    uses_[symbol.id()] = 0;
    types_[symbol.id()] = Symbol::Type::invalid;
    freeIds_.push_back(symbol.id());
}

void Solver::noteInColumn(const Symbol& symbol, const Symbol& basic) {
    auto& column = columns_[symbol.id()];
    column.push_back(basic.id());
    if (column.size() <= 2 * rows_.size() + 64)
        return;
    // Rows that left the tableau go, and so do repeated entries: what stays names distinct rows, so
    // no more than the tableau holds (rows that lost the symbol are dropped when the column is
    // walked). This may run while forEachRowHolding walks another column, so it marks rows in
    // marks_, not in seen_.
    marks_.resize(seen_.size(), 0);
    if (++markGeneration_ == 0) {
        std::fill(marks_.begin(), marks_.end(), 0);
        markGeneration_ = 1;
    }
    std::erase_if(column, [&](uint64_t id) {
        if (rowIndex_[id] < 0 || marks_[id] == markGeneration_)
            return true;
        marks_[id] = markGeneration_;
        return false;
    });
}

Row* Solver::findRow(const Symbol& symbol) {
    const int32_t index = symbol.id() < rowIndex_.size() ? rowIndex_[symbol.id()] : -1;
    return index < 0 ? nullptr : &rows_[size_t(index)].row;
}

const Row* Solver::findRow(const Symbol& symbol) const {
    return const_cast<Solver*>(this)->findRow(symbol);
}

void Solver::insertRow(const Symbol& symbol, Row row) {
    rowIndex_[symbol.id()] = int32_t(rows_.size());
    rows_.push_back(BasicRow{symbol, std::move(row)});
    for (const auto& cell : rows_.back().row.cells())
        noteInColumn(cell.first, symbol);
}

template<class Visit>
void Solver::forEachRowHolding(const Symbol& symbol, Visit visit) {
    auto& column = columns_[symbol.id()];
    if (column.size() * 2 > rows_.size()) {
        column.clear();
        for (auto& entry : rows_) {
            const double coefficient = entry.row.coefficientFor(symbol);
            if (coefficient == 0.0)
                continue;
            column.push_back(entry.symbol.id());
            visit(entry.symbol, entry.row, coefficient);
        }
        return;
    }
    if (++generation_ == 0) {
        std::fill(seen_.begin(), seen_.end(), 0);
        generation_ = 1;
    }
    // Visiting may append to other columns, never to this one: the basic rows it changes take in the
    // symbols of the row being substituted, which never holds its own basic symbol.
    size_t kept = 0;
    for (size_t i = 0; i < column.size(); ++i) {
        const uint64_t basic = column[i];
        if (seen_[basic] == generation_)
            continue;
        const int32_t index = rowIndex_[basic];
        if (index < 0)
            continue;
        BasicRow& entry = rows_[size_t(index)];
        const double coefficient = entry.row.coefficientFor(symbol);
        if (coefficient == 0.0)
            continue;
        seen_[basic] = generation_;
        column[kept++] = basic;
        visit(entry.symbol, entry.row, coefficient);
    }
    column.resize(kept);
}

Row Solver::takeRow(const Symbol& symbol) {
    const size_t index = size_t(rowIndex_[symbol.id()]);
    Row row = std::move(rows_[index].row);
    eraseRow(symbol);
    return row;
}

void Solver::eraseRow(const Symbol& symbol) {
    const size_t index = size_t(rowIndex_[symbol.id()]);
    if (index + 1 != rows_.size()) {
        rows_[index] = std::move(rows_.back());
        rowIndex_[rows_[index].symbol.id()] = int32_t(index);
    }
    rows_.pop_back();
    rowIndex_[symbol.id()] = -1;
}

Symbol Solver::symbolFor(const Variable& variable) {
    auto it = variableIndex_.find(variable.id());
    if (it != variableIndex_.end())
        return variables_[it->second].symbol;
    const Symbol symbol = newSymbol(Symbol::Type::external);
    variableIndex_.emplace(variable.id(), variables_.size());
    variables_.push_back(VariableInfo{variable, symbol});
    return symbol;
}

void Solver::useVariables(const Constraint& constraint) {
    for (const auto& term : constraint.expression().terms()) {
        if (!nearZero(term.coefficient))
            ++uses_[symbolFor(term.variable).id()];
    }
}

void Solver::unuseVariables(const Constraint& constraint) {
    for (const auto& term : constraint.expression().terms()) {
        if (nearZero(term.coefficient))
            continue;
        auto it = variableIndex_.find(term.variable.id());
        if (it == variableIndex_.end())
            continue;
        const size_t index = it->second;
        const Symbol symbol = variables_[index].symbol;
        if (--uses_[symbol.id()] > 0)
            continue;
        // No constraint names the variable any more: forget it (it keeps its last value).
        variableIndex_.erase(it);
        if (index + 1 != variables_.size()) {
            variables_[index] = std::move(variables_.back());
            variableIndex_[variables_[index].variable.id()] = index;
        }
        variables_.pop_back();
        releaseSymbol(symbol);
    }
}

Solver::Level& Solver::levelFor(double strength) {
    auto it = std::find_if(levels_.begin(), levels_.end(),
                           [&](const Level& level) { return level.strength <= strength; });
    if (it == levels_.end() || it->strength != strength)
        it = levels_.insert(it, Level{strength, Row(), 0});
    return *it;
}

void Solver::dropLevelUser(double strength) {
    auto it = std::find_if(levels_.begin(), levels_.end(),
                           [&](const Level& level) { return level.strength == strength; });
    if (it != levels_.end() && --it->users == 0)
        levels_.erase(it);
}

Solver::Result Solver::addConstraint(const Constraint& constraint) {
    ++revision_;
    if (constraint.isNull())
        return Result::unknown;
    if (constraints_.count(constraint.id()))
        return Result::duplicate;

    Tag tag;
    useVariables(constraint);
    Row row = createRow(constraint, tag);
    Symbol subject = chooseSubject(row, tag);

    if (!subject.isValid() && allDummies(row)) {
        // Only dummies left: the constraint restates the required ones (constant 0) or contradicts
        // them (any other constant).
        if (!nearZero(row.constant())) {
            discardRow(constraint, tag);
            return Result::unsatisfiable;
        }
        subject = tag.marker;
    }

    if (!subject.isValid()) {
        if (!addWithArtificialVariable(row)) {
            // The refused row never entered the tableau for good: its symbols are nowhere else.
            discardRow(constraint, tag);
            return Result::unsatisfiable;
        }
    } else {
        row.solveFor(subject);
        substitute(subject, row);
        insertRow(subject, std::move(row));
    }

    constraints_.emplace(constraint.id(), ConstraintInfo{constraint, tag});
    optimizeObjective();
    return Result::ok;
}

void Solver::discardRow(const Constraint& constraint, const Tag& tag) {
    // Only required constraints are refused, and they have no errors in the objective.
    releaseSymbol(tag.marker);
    releaseSymbol(tag.other);
    if (!constraint.isRequired())
        dropLevelUser(constraint.strength());
    unuseVariables(constraint);
}

Row Solver::createRow(const Constraint& constraint, Tag& tag) {
    const Expression& expression = constraint.expression();
    Row row(expression.constant());

    for (const auto& term : expression.terms()) {
        if (nearZero(term.coefficient))
            continue;
        const Symbol symbol = symbolFor(term.variable);
        if (const Row* basic = findRow(symbol))
            row.insert(*basic, term.coefficient);
        else
            row.insert(symbol, term.coefficient);
    }

    const bool required = constraint.isRequired();
    Row* objective = nullptr;
    if (!required) {
        Level& level = levelFor(constraint.strength());
        ++level.users;
        objective = &level.row;
    }
    switch (constraint.op()) {
    case RelationalOperator::lessOrEqual:
    case RelationalOperator::greaterOrEqual: {
        // expression <= 0 becomes expression + slack = 0; >= 0 becomes expression − slack = 0.
        const double sign = constraint.op() == RelationalOperator::lessOrEqual ? 1.0 : -1.0;
        const Symbol slack = newSymbol(Symbol::Type::slack);
        tag.marker = slack;
        row.insert(slack, sign);
        if (objective) {
            // The error lets the expression cross zero at a cost in its strength's objective row.
            const Symbol error = newSymbol(Symbol::Type::error);
            tag.other = error;
            row.insert(error, -sign);
            objective->insert(error, 1.0);
        }
        break;
    }
    case RelationalOperator::equal:
        if (objective) {
            // expression = plus − minus, both errors counted.
            const Symbol plus = newSymbol(Symbol::Type::error);
            const Symbol minus = newSymbol(Symbol::Type::error);
            tag.marker = plus;
            tag.other = minus;
            row.insert(plus, -1.0);
            row.insert(minus, 1.0);
            objective->insert(plus, 1.0);
            objective->insert(minus, 1.0);
        } else {
            const Symbol dummy = newSymbol(Symbol::Type::dummy);
            tag.marker = dummy;
            row.insert(dummy);
        }
        break;
    }

    if (row.constant() < 0.0)
        row.reverseSign();
    return row;
}

Symbol Solver::chooseSubject(const Row& row, const Tag& tag) const {
    for (const auto& [symbol, coefficient] : row.cells()) {
        if (symbol.isExternal())
            return symbol;
    }
    if (tag.marker.isPivotable() && row.coefficientFor(tag.marker) < 0.0)
        return tag.marker;
    if (tag.other.isPivotable() && row.coefficientFor(tag.other) < 0.0)
        return tag.other;
    return Symbol();
}

bool Solver::allDummies(const Row& row) {
    return std::all_of(row.cells().begin(), row.cells().end(),
                       [](const Row::Cell& cell) { return cell.first.isDummy(); });
}

bool Solver::addWithArtificialVariable(const Row& row) {
    // Minimise an artificial variable that stands for the row; the constraint can hold when it
    // reaches zero. Every row that the pivots touch stays a combination of the old rows and this one,
    // so dropping the artificial's row on failure leaves the old system exactly.
    const Symbol artificial = newSymbol(Symbol::Type::slack);
    insertRow(artificial, row);
    artificial_ = std::make_unique<Row>(row);
    optimize({artificial_.get()});
    artificial_.reset();

    if (!findRow(artificial)) {
        // Non-basic: it is zero.
        releaseSymbol(artificial);
        return true;
    }

    Row basicRow = takeRow(artificial);

    Symbol external;
    Symbol pivotable;
    for (const auto& [symbol, coefficient] : basicRow.cells()) {
        if (symbol.isExternal() && !external.isValid())
            external = symbol;
        if (symbol.isPivotable() && !pivotable.isValid())
            pivotable = symbol;
    }
    // A free variable in the row can always bring the artificial to zero.
    const Symbol entering = external.isValid() ? external : pivotable;
    const bool success = external.isValid() || nearZero(basicRow.constant());
    if (!success) {
        releaseSymbol(artificial);
        optimizeObjective();
        return false;
    }
    if (entering.isValid()) {
        basicRow.solveFor(artificial, entering);
        substitute(entering, basicRow);
        insertRow(entering, std::move(basicRow));
    }
    releaseSymbol(artificial);
    return true;
}

void Solver::substitute(const Symbol& symbol, const Row& row) {
    forEachRowHolding(symbol, [&](const Symbol& basic, Row& r, double) {
        added_.clear();
        r.substitute(symbol, row, &added_);
        for (const Symbol& symbolAdded : added_)
            noteInColumn(symbolAdded, basic);
        if (basic.isRestricted() && r.constant() < 0.0)
            infeasible_.push_back(basic);
    });
    for (auto& level : levels_)
        level.row.substitute(symbol, row);
    if (artificial_)
        artificial_->substitute(symbol, row);
}

Symbol Solver::enteringSymbol(const std::vector<Row*>& objective) const {
    // The first symbol (by id) whose increase lowers the objective lexicographically: its
    // coefficient is negative in the first row where it is not zero. Each row's cells run by id, so
    // a row is read only up to the best symbol found so far, and a candidate is looked up in the
    // stronger rows from where the last one was found (the candidates of a row come in id order).
    std::vector<size_t>& cursors = cursors_;
    Symbol best;
    for (size_t level = 0; level < objective.size(); ++level) {
        cursors.assign(level, 0);
        for (const auto& [symbol, coefficient] : objective[level]->cells()) {
            if (best.isValid() && !(symbol < best))
                break;
            if (symbol.isDummy() || coefficient >= -epsilon)
                continue;
            bool decidedAbove = false;
            for (size_t upper = 0; upper < level && !decidedAbove; ++upper) {
                const auto& cells = objective[upper]->cells();
                size_t& at = cursors[upper];
                // Gallop to the first cell not before the symbol.
                size_t step = 1;
                while (at + step < cells.size() && cells[at + step].first < symbol) {
                    at += step;
                    step *= 2;
                }
                const auto end = cells.begin() + long(std::min(cells.size(), at + step));
                at = size_t(
                    std::lower_bound(cells.begin() + long(at), end, symbol,
                                     [](const Row::Cell& cell, const Symbol& s) { return cell.first < s; }) -
                    cells.begin());
                decidedAbove = at < cells.size() && cells[at].first == symbol;
            }
            if (!decidedAbove) {
                best = symbol;
                break;
            }
        }
    }
    return best;
}

Symbol Solver::leavingSymbol(const Symbol& entering) {
    // The restricted row that limits the entering symbol first (lowest id on a tie).
    double best = std::numeric_limits<double>::max();
    Symbol found;
    forEachRowHolding(entering, [&](const Symbol& basic, Row& row, double coefficient) {
        if (!basic.isRestricted() || coefficient >= -epsilon)
            return;
        const double ratio = -row.constant() / coefficient;
        if (!found.isValid() || ratio < best - epsilon) {
            best = ratio;
            found = basic;
        } else if (ratio <= best + epsilon && basic < found) {
            found = basic;
        }
    });
    return found;
}

void Solver::pivot(const Symbol& leaving, const Symbol& entering) {
    Row row = takeRow(leaving);
    row.solveFor(leaving, entering);
    substitute(entering, row);
    insertRow(entering, std::move(row));
}

void Solver::optimizeObjective() {
    std::vector<Row*> objective;
    objective.reserve(levels_.size());
    for (auto& level : levels_)
        objective.push_back(&level.row);
    optimize(objective);
}

void Solver::optimize(const std::vector<Row*>& objective) {
    for (;;) {
        const Symbol entering = enteringSymbol(objective);
        if (!entering.isValid())
            return;
        const Symbol leaving = leavingSymbol(entering);
        if (!leaving.isValid())
            return; // unbounded: cannot happen with non-negative weights; stop rather than spin
        pivot(leaving, entering);
    }
}

Symbol Solver::dualEnteringSymbol(const Row& row) const {
    // The symbol whose objective coefficients over its coefficient in the row are lexicographically
    // smallest (the first one by id among equals), so the objective stays optimal.
    Symbol found;
    std::vector<double> best(levels_.size());
    std::vector<double> ratios(levels_.size());
    for (const auto& [symbol, coefficient] : row.cells()) {
        if (symbol.isDummy() || coefficient <= epsilon)
            continue;
        for (size_t level = 0; level < levels_.size(); ++level)
            ratios[level] = levels_[level].row.coefficientFor(symbol) / coefficient;
        bool better = !found.isValid();
        for (size_t level = 0; !better && level < levels_.size(); ++level) {
            if (ratios[level] < best[level] - epsilon)
                better = true;
            else if (ratios[level] > best[level] + epsilon)
                break;
        }
        if (better) {
            best.swap(ratios);
            ratios.resize(levels_.size());
            found = symbol;
        }
    }
    return found;
}

void Solver::dualOptimize() {
    while (!infeasible_.empty()) {
        const Symbol leaving = infeasible_.back();
        infeasible_.pop_back();
        const Row* row = findRow(leaving);
        if (!row || nearZero(row->constant()) || row->constant() >= 0.0)
            continue;
        const Symbol entering = dualEnteringSymbol(*row);
        if (!entering.isValid())
            continue; // no way to restore this row; leave it rather than loop
        pivot(leaving, entering);
    }
}

Symbol Solver::markerLeavingSymbol(const Symbol& marker) {
    // Prefer a restricted row where the marker has a negative coefficient (smallest ratio), then a
    // restricted one with a positive coefficient, then any row.
    //
    // Before all of them comes the row of a redundant required equality (a basic dummy) that holds
    // the marker: that constraint is a combination of the one being removed and others, so solving
    // its row for the marker swaps the two, and the redundant constraint takes over.
    double firstRatio = std::numeric_limits<double>::max();
    double secondRatio = std::numeric_limits<double>::max();
    Symbol redundant, first, second, third;
    forEachRowHolding(marker, [&](const Symbol& basic, Row& row, double coefficient) {
        if (basic.isDummy()) {
            if (!redundant.isValid() || basic < redundant)
                redundant = basic;
        } else if (basic.isExternal()) {
            if (!third.isValid() || basic < third)
                third = basic;
        } else if (coefficient < 0.0) {
            const double ratio = -row.constant() / coefficient;
            if (ratio < firstRatio || (ratio == firstRatio && basic < first)) {
                firstRatio = ratio;
                first = basic;
            }
        } else {
            const double ratio = row.constant() / coefficient;
            if (ratio < secondRatio || (ratio == secondRatio && basic < second)) {
                secondRatio = ratio;
                second = basic;
            }
        }
    });
    if (redundant.isValid())
        return redundant;
    if (first.isValid())
        return first;
    if (second.isValid())
        return second;
    return third;
}

void Solver::removeMarkerEffects(const Symbol& marker, Row& objective) {
    if (const Row* row = findRow(marker))
        objective.insert(*row, -1.0);
    else
        objective.insert(marker, -1.0);
}

Solver::Result Solver::removeConstraint(const Constraint& constraint) {
    ++revision_;
    if (constraint.isNull())
        return Result::unknown;
    auto info = constraints_.find(constraint.id());
    if (info == constraints_.end())
        return Result::unknown;
    const Tag tag = info->second.tag;
    constraints_.erase(info);

    if (!constraint.isRequired()) {
        Row& objective = levelFor(constraint.strength()).row;
        if (tag.marker.type() == Symbol::Type::error)
            removeMarkerEffects(tag.marker, objective);
        if (tag.other.type() == Symbol::Type::error)
            removeMarkerEffects(tag.other, objective);
    }

    if (findRow(tag.marker)) {
        eraseRow(tag.marker);
    } else {
        const Symbol leaving = markerLeavingSymbol(tag.marker);
        if (leaving.isValid()) {
            Row basicRow = takeRow(leaving);
            basicRow.solveFor(leaving, tag.marker);
            substitute(tag.marker, basicRow);
        }
    }
    releaseSymbol(tag.marker);
    releaseSymbol(tag.other);
    if (!constraint.isRequired())
        dropLevelUser(constraint.strength());
    unuseVariables(constraint);
    optimizeObjective();
    return Result::ok;
}

bool Solver::hasConstraint(const Constraint& constraint) const {
    return !constraint.isNull() && constraints_.count(constraint.id()) > 0;
}

Solver::Result Solver::addEditVariable(const Variable& variable, double strength) {
    if (edits_.count(variable.id()))
        return Result::duplicate;
    if (Strength::isRequired(strength))
        return Result::badStrength;
    Constraint constraint(Expression(variable), RelationalOperator::equal, strength);
    const Result result = addConstraint(constraint);
    if (result != Result::ok)
        return result;
    EditInfo info{variable, constraint, constraints_.at(constraint.id()).tag, 0.0};
    edits_.emplace(variable.id(), std::move(info));
    return Result::ok;
}

Solver::Result Solver::removeEditVariable(const Variable& variable) {
    auto it = edits_.find(variable.id());
    if (it == edits_.end())
        return Result::unknown;
    const Constraint constraint = it->second.constraint;
    edits_.erase(it);
    return removeConstraint(constraint);
}

bool Solver::hasEditVariable(const Variable& variable) const {
    return edits_.count(variable.id()) > 0;
}

Solver::Result Solver::suggestValue(const Variable& variable, double value) {
    ++revision_;
    auto it = edits_.find(variable.id());
    if (it == edits_.end())
        return Result::unknown;
    EditInfo& info = it->second;
    const double delta = value - info.constant;
    info.constant = value;
    if (delta == 0.0)
        return Result::ok;

    // The edit row reads variable − value = plus − minus: moving the value by delta shifts plus
    // (or minus) by delta wherever it stands.
    if (Row* plusRow = findRow(info.tag.marker)) {
        if (plusRow->add(-delta) < 0.0)
            infeasible_.push_back(info.tag.marker);
    } else if (Row* minusRow = findRow(info.tag.other)) {
        if (minusRow->add(delta) < 0.0)
            infeasible_.push_back(info.tag.other);
    } else {
        forEachRowHolding(info.tag.marker, [&](const Symbol& basic, Row& row, double coefficient) {
            if (row.add(delta * coefficient) < 0.0 && basic.isRestricted())
                infeasible_.push_back(basic);
        });
    }
    dualOptimize();
    return Result::ok;
}

void Solver::updateVariables() {
    for (auto& info : variables_) {
        const Row* row = findRow(info.symbol);
        info.variable.setValue(row ? row->constant() : 0.0);
    }
}

double Solver::valueOf(const Variable& variable) const {
    auto index = variableIndex_.find(variable.id());
    if (index == variableIndex_.end())
        return 0.0;
    const Row* row = findRow(variables_[index->second].symbol);
    return row ? row->constant() : 0.0;
}

void Solver::reset() {
    ++revision_;
    constraints_.clear();
    variables_.clear();
    variableIndex_.clear();
    edits_.clear();
    rows_.clear();
    rowIndex_.assign(1, -1);
    columns_.assign(1, {});
    seen_.assign(1, 0);
    uses_.assign(1, 0);
    types_.assign(1, Symbol::Type::invalid);
    freeIds_.clear();
    generation_ = 0;
    marks_.clear();
    markGeneration_ = 0;
    infeasible_.clear();
    levels_.clear();
    artificial_.reset();
    nextSymbolId_ = 1;
}

Solver::Statistics Solver::statistics() const {
    Statistics statistics;
    statistics.constraints = constraints_.size();
    statistics.rows = rows_.size();
    for (const auto& entry : rows_)
        statistics.cells += entry.row.cells().size();
    for (const auto& level : levels_)
        statistics.cells += level.row.cells().size();
    statistics.symbolIds = size_t(nextSymbolId_ - 1);
    statistics.symbols = statistics.symbolIds - freeIds_.size();
    statistics.variables = variables_.size();
    for (const auto& column : columns_)
        statistics.columnEntries += column.size();
    statistics.levels = levels_.size();
    return statistics;
}

std::string Solver::dump() const {
    auto name = [](const Symbol& symbol) {
        static const char* letters = "?vsed";
        return std::string(1, letters[int(symbol.type())]) + std::to_string(symbol.id());
    };
    auto rowText = [&](const Row& row) {
        std::ostringstream out;
        out << row.constant();
        for (const auto& [symbol, coefficient] : row.cells())
            out << " + " << coefficient << " * " << name(symbol);
        return out.str();
    };
    std::map<uint64_t, std::string> lines;
    for (const auto& [basic, row] : rows_)
        lines[basic.id()] = name(basic) + " = " + rowText(row);
    std::ostringstream out;
    for (const auto& level : levels_)
        out << "objective @" << level.strength << ": " << rowText(level.row) << "\n";
    for (const auto& [id, line] : lines)
        out << line << "\n";
    return out.str();
}
