#pragma once

#include "platform/layout/Symbol.h"

#include <utility>
#include <vector>

// One row of the simplex tableau: constant + Σ coefficient × symbol. A basic row stands for
// `basic = constant + Σ …`; a row being built stands for `0 = constant + Σ …`. The cells are kept
// sorted by symbol id.
class Row {
public:
    using Cell = std::pair<Symbol, double>;

    Row() = default;
    explicit Row(double constant)
        : constant_(constant) {}

    double constant() const { return constant_; }
    const std::vector<Cell>& cells() const { return cells_; }
    bool isConstant() const { return cells_.empty(); }
    double coefficientFor(const Symbol& symbol) const;
    bool contains(const Symbol& symbol) const;

    // Adds constant to the row's constant; answers the new constant.
    double add(double value) { return constant_ += value; }
    // Adds coefficient × symbol (cells that become zero are dropped).
    void insert(const Symbol& symbol, double coefficient = 1.0);
    // Adds coefficient × the other row (constant included); the symbols that were not in this row
    // before are appended to `added` when given.
    void insert(const Row& other, double coefficient = 1.0, std::vector<Symbol>* added = nullptr);
    void remove(const Symbol& symbol);
    void reverseSign();

    // Turns `0 = …` into `symbol = …` (the symbol must be in the row with a non-zero coefficient).
    void solveFor(const Symbol& symbol);
    // Turns `lhs = …` (rhs in the row) into `rhs = …`.
    void solveFor(const Symbol& lhs, const Symbol& rhs);
    // Replaces the symbol by the right side of `symbol = row` (new symbols appended to `added`).
    void substitute(const Symbol& symbol, const Row& row, std::vector<Symbol>* added = nullptr);

private:
    std::vector<Cell>::iterator find(const Symbol& symbol);
    std::vector<Cell>::const_iterator find(const Symbol& symbol) const;
    // Whether the symbol lies outside the ids of the row's cells (so it is not in the row).
    bool outOfRange(const Symbol& symbol) const;
    // insert(symbol, coefficient), answering whether a new cell was made.
    bool insertCell(const Symbol& symbol, double coefficient);

    std::vector<Cell> cells_;
    double constant_ = 0.0;
};
