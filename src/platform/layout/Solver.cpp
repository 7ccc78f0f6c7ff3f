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
    , seen_(1, 0) {}
Solver::~Solver() = default;

Symbol Solver::newSymbol(Symbol::Type type) {
    rowIndex_.push_back(-1);
    columns_.emplace_back();
    seen_.push_back(0);
    return Symbol(nextSymbolId_++, type);
}

Row* Solver::findRow(const Symbol& symbol) {
    const int32_t index = symbol.id() < rowIndex_.size() ? rowIndex_[symbol.id()] : -1;
    return index < 0 ? nullptr : &rows_[size_t(index)].row;
}

const Row* Solver::findRow(const Symbol& symbol) const {
    return const_cast<Solver*>(this)->findRow(symbol);
}

void Solver::insertRow(const Symbol& symbol, Row row) {
    for (const auto& cell : row.cells())
        columns_[cell.first.id()].push_back(symbol.id());
    rowIndex_[symbol.id()] = int32_t(rows_.size());
    rows_.push_back(BasicRow{symbol, std::move(row)});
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

Solver::Result Solver::addConstraint(const Constraint& constraint) {
    if (constraint.isNull())
        return Result::unknown;
    if (constraints_.count(constraint.id()))
        return Result::duplicate;

    Tag tag;
    Row row = createRow(constraint, tag);
    Symbol subject = chooseSubject(row, tag);

    if (!subject.isValid() && allDummies(row)) {
        // Only dummies left: the constraint restates the required ones (constant 0) or contradicts
        // them (any other constant).
        if (!nearZero(row.constant()))
            return Result::unsatisfiable;
        subject = tag.marker;
    }

    if (!subject.isValid()) {
        if (!addWithArtificialVariable(row))
            return Result::unsatisfiable;
    } else {
        row.solveFor(subject);
        substitute(subject, row);
        insertRow(subject, std::move(row));
    }

    constraints_.emplace(constraint.id(), ConstraintInfo{constraint, tag});
    optimize(objective_);
    return Result::ok;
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

    const double strength = constraint.strength();
    const bool required = constraint.isRequired();
    switch (constraint.op()) {
    case RelationalOperator::lessOrEqual:
    case RelationalOperator::greaterOrEqual: {
        // expression <= 0 becomes expression + slack = 0; >= 0 becomes expression − slack = 0.
        const double sign = constraint.op() == RelationalOperator::lessOrEqual ? 1.0 : -1.0;
        const Symbol slack = newSymbol(Symbol::Type::slack);
        tag.marker = slack;
        row.insert(slack, sign);
        if (!required) {
            // The error lets the expression cross zero at a cost.
            const Symbol error = newSymbol(Symbol::Type::error);
            tag.other = error;
            row.insert(error, -sign);
            objective_.insert(error, strength);
        }
        break;
    }
    case RelationalOperator::equal:
        if (!required) {
            // expression = plus − minus, both errors weighted.
            const Symbol plus = newSymbol(Symbol::Type::error);
            const Symbol minus = newSymbol(Symbol::Type::error);
            tag.marker = plus;
            tag.other = minus;
            row.insert(plus, -1.0);
            row.insert(minus, 1.0);
            objective_.insert(plus, strength);
            objective_.insert(minus, strength);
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
    optimize(*artificial_);
    artificial_.reset();

    if (!findRow(artificial)) {
        // Non-basic: it is zero.
        forEachRowHolding(artificial, [&](const Symbol&, Row& r, double) { r.remove(artificial); });
        objective_.remove(artificial);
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
        optimize(objective_);
        return false;
    }
    if (entering.isValid()) {
        basicRow.solveFor(artificial, entering);
        substitute(entering, basicRow);
        insertRow(entering, std::move(basicRow));
        forEachRowHolding(artificial, [&](const Symbol&, Row& r, double) { r.remove(artificial); });
        objective_.remove(artificial);
    }
    return true;
}

void Solver::substitute(const Symbol& symbol, const Row& row) {
    forEachRowHolding(symbol, [&](const Symbol& basic, Row& r, double) {
        added_.clear();
        r.substitute(symbol, row, &added_);
        for (const Symbol& symbolAdded : added_)
            columns_[symbolAdded.id()].push_back(basic.id());
        if (basic.isRestricted() && r.constant() < 0.0)
            infeasible_.push_back(basic);
    });
    objective_.substitute(symbol, row);
    if (artificial_)
        artificial_->substitute(symbol, row);
}

Symbol Solver::enteringSymbol(const Row& objective) const {
    // The first symbol (by id) whose increase lowers the objective.
    for (const auto& [symbol, coefficient] : objective.cells()) {
        if (!symbol.isDummy() && coefficient < -epsilon)
            return symbol;
    }
    return Symbol();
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

void Solver::optimize(Row& objective) {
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
    double best = std::numeric_limits<double>::max();
    Symbol found;
    for (const auto& [symbol, coefficient] : row.cells()) {
        if (symbol.isDummy() || coefficient <= epsilon)
            continue;
        const double ratio = objective_.coefficientFor(symbol) / coefficient;
        if (ratio < best - epsilon) {
            best = ratio;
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

void Solver::removeMarkerEffects(const Symbol& marker, double strength) {
    if (const Row* row = findRow(marker))
        objective_.insert(*row, -strength);
    else
        objective_.insert(marker, -strength);
}

Solver::Result Solver::removeConstraint(const Constraint& constraint) {
    if (constraint.isNull())
        return Result::unknown;
    auto info = constraints_.find(constraint.id());
    if (info == constraints_.end())
        return Result::unknown;
    const Tag tag = info->second.tag;
    constraints_.erase(info);

    if (!constraint.isRequired()) {
        if (tag.marker.type() == Symbol::Type::error)
            removeMarkerEffects(tag.marker, constraint.strength());
        if (tag.other.type() == Symbol::Type::error)
            removeMarkerEffects(tag.other, constraint.strength());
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
    optimize(objective_);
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
    constraints_.clear();
    variables_.clear();
    variableIndex_.clear();
    edits_.clear();
    rows_.clear();
    rowIndex_.assign(size_t(nextSymbolId_), -1);
    columns_.assign(size_t(nextSymbolId_), {});
    seen_.assign(size_t(nextSymbolId_), 0);
    infeasible_.clear();
    objective_ = Row();
    artificial_.reset();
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
    out << "objective: " << rowText(objective_) << "\n";
    for (const auto& [id, line] : lines)
        out << line << "\n";
    return out.str();
}
