/*
 * Does the arithmetic on the tableau rows that Solver builds and pivots. Lookups are binary
 * searches, so each change must leave the cells in ascending symbol id, one per symbol. In a
 * pivot, a row is solved for the entering symbol, then substitute puts its right side in place of
 * that symbol in the other rows, leaving the adding up to the row-wide insert. Sums that come out
 * near zero lose their cell, so cancelled symbols do not linger as rounding noise.
 */
#include "platform/layout/Row.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double epsilon = 1.0e-8;

bool nearZero(double value) {
    return std::abs(value) < epsilon;
}

bool cellBefore(const Row::Cell& cell, const Symbol& symbol) {
    return cell.first.id() < symbol.id();
}

} // namespace

std::vector<Row::Cell>::iterator Row::find(const Symbol& symbol) {
    return std::lower_bound(cells_.begin(), cells_.end(), symbol, cellBefore);
}

std::vector<Row::Cell>::const_iterator Row::find(const Symbol& symbol) const {
    return std::lower_bound(cells_.begin(), cells_.end(), symbol, cellBefore);
}

bool Row::outOfRange(const Symbol& symbol) const {
    // The empty test comes first because front() and back() need a cell.
    return cells_.empty() || symbol.id() < cells_.front().first.id() ||
           symbol.id() > cells_.back().first.id();
}

double Row::coefficientFor(const Symbol& symbol) const {
    if (outOfRange(symbol))
        return 0.0;
    auto it = find(symbol);
    return it != cells_.end() && it->first == symbol ? it->second : 0.0;
}

bool Row::contains(const Symbol& symbol) const {
    if (outOfRange(symbol))
        return false;
    auto it = find(symbol);
    return it != cells_.end() && it->first == symbol;
}

bool Row::insertCell(const Symbol& symbol, double coefficient) {
    auto it = find(symbol);
    if (it != cells_.end() && it->first == symbol) {
        it->second += coefficient;
        if (nearZero(it->second))
            cells_.erase(it);
        return false;
    }
    if (nearZero(coefficient))
        return false;
    cells_.insert(it, Cell(symbol, coefficient));
    return true;
}

void Row::insert(const Symbol& symbol, double coefficient) {
    insertCell(symbol, coefficient);
}

void Row::insert(const Row& other, double coefficient, std::vector<Symbol>* added) {
    constant_ += other.constant_ * coefficient;
    if (other.cells_.empty())
        return;
    // Each in-place insert costs a search and may shift the cells behind it, so it is kept for few
    // cells: 5 go into 41 this way (40 < 41), but into 40 they are merged.
    if (other.cells_.size() * 8 < cells_.size()) {
        // A short row into a long one: update in place.
        for (const auto& [symbol, value] : other.cells_) {
            // Only new cells are reported, for Solver to note in its columns. Cancelled ones are
            // not: Solver drops such stale entries when it next walks the column.
            if (insertCell(symbol, value * coefficient) && added)
                added->push_back(symbol);
        }
        return;
    }
    // Merge the two sorted cell lists into a scratch buffer that is swapped in (and reused by the
    // next merge, which saves an allocation per substitution).
    static thread_local std::vector<Cell> merged;
    merged.clear();
    merged.reserve(cells_.size() + other.cells_.size());
    auto a = cells_.begin();
    auto b = other.cells_.begin();
    while (a != cells_.end() || b != other.cells_.end()) {
        if (b == other.cells_.end() || (a != cells_.end() && a->first.id() < b->first.id())) {
            merged.push_back(*a++);
        } else if (a == cells_.end() || b->first.id() < a->first.id()) {
            const double value = b->second * coefficient;
            if (!nearZero(value)) {
                merged.emplace_back(b->first, value);
                if (added)
                    added->push_back(b->first);
            }
            ++b;
        } else {
            const double value = a->second + b->second * coefficient;
            if (!nearZero(value))
                merged.emplace_back(a->first, value);
            ++a;
            ++b;
        }
    }
    cells_.swap(merged);
}

void Row::remove(const Symbol& symbol) {
    auto it = find(symbol);
    if (it != cells_.end() && it->first == symbol)
        cells_.erase(it);
}

void Row::reverseSign() {
    constant_ = -constant_;
    for (auto& cell : cells_)
        cell.second = -cell.second;
}

void Row::solveFor(const Symbol& symbol) {
    auto it = find(symbol);
    // The factor is read before the erase invalidates the iterator. For x, 0 = 6 + 2x − 4y gives
    // the factor −0.5 and leaves x = −3 + 2y.
    const double factor = -1.0 / it->second;
    cells_.erase(it);
    constant_ *= factor;
    for (auto& cell : cells_)
        cell.second *= factor;
}

void Row::solveFor(const Symbol& lhs, const Symbol& rhs) {
    // Moving lhs to the right side gives the `0 = …` form: a = 6 + 2x becomes 0 = 6 + 2x − a, then
    // x = −3 + 0.5a.
    insert(lhs, -1.0);
    solveFor(rhs);
}

void Row::substitute(const Symbol& symbol, const Row& row, std::vector<Symbol>* added) {
    if (outOfRange(symbol))
        return;
    auto it = find(symbol);
    if (it == cells_.end() || it->first != symbol)
        return;
    // The cell goes before the row is added, or the symbol would stay beside its replacement. With
    // x = 2 + 3s, 1 + 4x becomes 9 + 12s.
    const double coefficient = it->second;
    cells_.erase(it);
    insert(row, coefficient, added);
}
